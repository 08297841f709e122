 ORG 800h
 STA 1
 MVI A,300
 x: DB "ab", 1+$
 y EQU y
