; Пример 1. Переключатели на светодиодах: IN читает X7…X0, OUT зажигает
; светодиоды, и так по кругу.
leds    EQU  0F9h           ; порт B: светодиоды
keys    EQU  0FAh           ; порт C: переключатели
control EQU  0FBh           ; управляющее слово

        ORG  0800h
start:  MVI  A,89h          ; порт B — вывод, порт C — ввод
        OUT  control
loop:   IN   keys           ; переключатели в A
        OUT  leds           ; A на светодиоды
        JMP  loop

        END  start
