// The front panel's controls: the one table the window is built from, and
// the one the board-art generator takes places from.
// See control_table.h for the columns.
#pragma once

#include "ui/board/control_table.h"

#include <array>

namespace board::ui {

namespace controls {
using enum Kind;
using enum FontKind;
using enum PanelColour;
using enum Frame;
using enum Align;
using enum board::Key;

// The words name the ports by blanks, {1} the LEDs', {2} the switches', {3}
// the control port, which the window fills from ppi/ports.h
// (words/panel_words.h): a constexpr table holds literal words only.
// clang-format off
inline constexpr std::array kPanelControls = std::to_array<ControlRow>({
//   name          kind         left    top  width height  caption   font     background    text                 frame       align  focus press
//   surface slot, words for screen readers and tooltips
//   keys of the computer's keyboard
    {"Label24(0)", Label,       {14160,  7200,   975,   375}, "     N", Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок длины команды",
               .toolTip = "N: длина последней выполненной команды в байтах; на столько продвинулся адрес",
               .titles = "Label23"}},
    {"Image3(7)",  LitLamp,     { 5640,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image3(6)",  LitLamp,     { 5160,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image3(5)",  LitLamp,     { 4680,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image3(4)",  LitLamp,     { 4200,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image3(3)",  LitLamp,     { 3720,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image3(2)",  LitLamp,     { 3240,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image3(1)",  LitLamp,     { 2760,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image3(0)",  LitLamp,     { 2280,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Image1(0)",  HiddenPhoto, { -240,     0, 14250, 10695}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Label1",     Label,       { 6840,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label1), {.description = "Поле данных, младшая цифра",
                                .toolTip = "Поле данных: набранные цифры; две правые — байт для «ЗП», все четыре — адрес для «УСТ.АД»"}},
    {"Label2",     Label,       { 6240,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label2), {.description = "Поле данных, третья цифра",
                                .toolTip = "Поле данных: набранные цифры; две правые — байт для «ЗП», все четыре — адрес для «УСТ.АД»"}},
    {"Label3",     Label,       { 5640,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label3), {.description = "Поле данных, вторая цифра",
                                .toolTip = "Поле данных: набранные цифры; две правые — байт для «ЗП», все четыре — адрес для «УСТ.АД»"}},
    {"Label4",     Label,       { 5040,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label4), {.description = "Поле данных, старшая цифра",
                                .toolTip = "Поле данных: набранные цифры; две правые — байт для «ЗП», все четыре — адрес для «УСТ.АД»"}},
    {"Label5",     Label,       { 4200,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label5), {.description = "Поле адреса, младшая цифра (A0)",
                                .toolTip = "Поле адреса: адрес команды, которую выполнит «ПУСК»"}},
    {"Label6",     Label,       { 3600,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label6), {.description = "Поле адреса, третья цифра (A1)",
                                .toolTip = "Поле адреса: адрес команды, которую выполнит «ПУСК»"}},
    {"Label7",     Label,       { 3000,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label7), {.description = "Поле адреса, вторая цифра (A2)",
                                .toolTip = "Поле адреса: адрес команды, которую выполнит «ПУСК»"}},
    {"Label8",     Label,       { 2400,  7800,   495,   735}, "0",      Digit24, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label8), {.description = "Поле адреса, старшая цифра (A3)",
                                .toolTip = "Поле адреса: адрес команды, которую выполнит «ПУСК»"}},
    {"Label9",     Label,       {14040,   720,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label9), {.description = "Значение регистра A, шестнадцатеричное"}},
    {"Label10",    Label,       {14160,   240,   975,   375}, "РОН А",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок регистра A",
               .toolTip = "Регистр A: 16-битное значение, шестнадцатеричное; после каждой команды копируется и в память",
               .titles = "Label9"}},
    {"Label11",    Label,       {14160,  1320,  1095,   375}, "РОН В",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок регистра B",
               .toolTip = "Регистр B: 16-битное значение, шестнадцатеричное; после каждой команды копируется и в память",
               .titles = "Label12"}},
    {"Label12",    Label,       {14040,  1680,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label12), {.description = "Значение регистра B, шестнадцатеричное"}},
    {"Label13",    Label,       {14160,  2400,   975,   375}, "РОН С",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок регистра C",
               .toolTip = "Регистр C: 16-битное значение, шестнадцатеричное; после каждой команды копируется и в память",
               .titles = "Label14"}},
    {"Label14",    Label,       {14040,  2760,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label14), {.description = "Значение регистра C, шестнадцатеричное"}},
    {"Label15",    Label,       {14160,  3360,  1095,   375}, "РОН D",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок регистра D",
               .toolTip = "Регистр D: 16-битное значение, шестнадцатеричное; после каждой команды копируется и в память",
               .titles = "Label16"}},
    {"Label16",    Label,       {14040,  3720,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label16), {.description = "Значение регистра D, шестнадцатеричное"}},
    {"Label17",    Label,       {14160,  4320,  1095,   375}, "РОН Е",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок регистра E",
               .toolTip = "Регистр E: 16-битное значение, шестнадцатеричное; после каждой команды копируется и в память",
               .titles = "Label18"}},
    {"Label18",    Label,       {14040,  4680,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label18), {.description = "Значение регистра E, шестнадцатеричное"}},
    {"Label19",    Label,       {14160,  5280,   975,   375}, "РОН Н",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок регистра H",
               .toolTip = "Регистр H: 16-битное значение, шестнадцатеричное; после каждой команды копируется и в память",
               .titles = "Label21"}},
    {"Label20",    Label,       {14160,  6240,  1095,   375}, "РОН L",  Bold12,  DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок регистра L",
               .toolTip = "Регистр L: 16-битное значение, шестнадцатеричное; после каждой команды копируется и в память",
               .titles = "Label22"}},
    {"Label21",    Label,       {14040,  5640,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label21), {.description = "Значение регистра H, шестнадцатеричное"}},
    {"Label22",    Label,       {14040,  6600,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label22), {.description = "Значение регистра L, шестнадцатеричное"}},
    {"Label23",    Label,       {14040,  7560,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label23), {.description = "Длина последней выполненной команды, байт"}},
    {"Label25",    Label,       {    0,     0,  1695,   495}, " Программа", Default, ActiveBorder, ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок листинга программы",
               .toolTip = "Программа: строка «адрес    байт» на каждое нажатие «ЗП»",
               .titles = "Программа"}},
    {"Image1(7)",  UnlitLamp,   { 5640,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(7), {.name = "Светодиод 0",
                      .description = "Бит 0 порта B",
                      .toolTip = "Светодиод бита 0: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Image1(6)",  UnlitLamp,   { 5160,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(6), {.name = "Светодиод 1",
                      .description = "Бит 1 порта B",
                      .toolTip = "Светодиод бита 1: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Image1(5)",  UnlitLamp,   { 4680,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(5), {.name = "Светодиод 2",
                      .description = "Бит 2 порта B",
                      .toolTip = "Светодиод бита 2: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Image1(4)",  UnlitLamp,   { 4200,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(4), {.name = "Светодиод 3",
                      .description = "Бит 3 порта B",
                      .toolTip = "Светодиод бита 3: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Image1(3)",  UnlitLamp,   { 3720,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(3), {.name = "Светодиод 4",
                      .description = "Бит 4 порта B",
                      .toolTip = "Светодиод бита 4: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Image1(2)",  UnlitLamp,   { 3240,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(2), {.name = "Светодиод 5",
                      .description = "Бит 5 порта B",
                      .toolTip = "Светодиод бита 5: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Image1(1)",  UnlitLamp,   { 2760,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(1), {.name = "Светодиод 6",
                      .description = "Бит 6 порта B",
                      .toolTip = "Светодиод бита 6: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Image1(8)",  UnlitLamp,   { 2280,  9600,   450,   450}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     LampPicture(8), {.name = "Светодиод 7",
                      .description = "Бит 7 порта B",
                      .toolTip = "Светодиод бита 7: горит, когда OUT {1} выводит в этом бите 1"}},
    {"Label26",    Label,       {14040,  8520,  1215,   495}, "0",      Default, ButtonFace,   ButtonText,          SingleLine, Centre,  0, None,
     CaptionOf(Label::Label26), {.description = "Управляющее слово порта ввода-вывода, шестнадцатеричное"}},
    {"Label27",    Label,       {14160,  8160,  1455,   375}, "РУС ПВВ", Default, DarkShadow,   InactiveCaptionText, Borderless, Left,    0, None,
     kNoSlot, {.description = "Заголовок управляющего слова",
               .toolTip = "РУС ПВВ: управляющее слово порта, его пишет OUT {3}; 89h открывает светодиоды и переключатели",
               .titles = "Label26"}},
    {"Label28",    Label,       {12720,     0,  1335, 10935}, "",       Default, DarkShadow,   ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Label29",    Label,       {    0, 10200, 12855,   855}, "",       Default, Olive,        ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Label30",    Label,       { 7560,  7800,  5295,  2415}, "",       Default, Olive,        ButtonText,          Borderless, Left,    0, None,
     kNoSlot, {}},
    {"Label31",    Label,       { 2160, 10680,  3975,   375}, "   X7    X6    X5   X4    X3    X2    X1   X0", Bold975, Olive,        HighlightText,       Borderless, Left,    0, None,
     kNoSlot, {.description = "Подписи переключателей",
               .toolTip = "Переключатели X7…X0: биты 7…0, которые читает IN {2}"}},
    {"Command1",   Button,      { 9600, 10320,   735,   615}, "0",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  1, Digit,
     kNoSlot, {.description = "Цифра 0: входит в поле данных справа, остальные сдвигаются влево"},
     "0 Num+0"},
    {"Command2",   Button,      {10440, 10320,   735,   615}, "1",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  2, Digit,
     kNoSlot, {.description = "Цифра 1: входит в поле данных справа, остальные сдвигаются влево"},
     "1 Num+1"},
    {"Command3",   Button,      {11280, 10320,   735,   615}, "2",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  3, Digit,
     kNoSlot, {.description = "Цифра 2: входит в поле данных справа, остальные сдвигаются влево"},
     "2 Num+2"},
    {"Command4",   Button,      {12120, 10320,   735,   615}, "3",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  4, Digit,
     kNoSlot, {.description = "Цифра 3: входит в поле данных справа, остальные сдвигаются влево"},
     "3 Num+3"},
    {"Command5",   Button,      { 9600,  9480,   735,   615}, "4",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  5, Digit,
     kNoSlot, {.description = "Цифра 4: входит в поле данных справа, остальные сдвигаются влево"},
     "4 Num+4"},
    {"Command6",   Button,      {10440,  9480,   735,   615}, "5",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  6, Digit,
     kNoSlot, {.description = "Цифра 5: входит в поле данных справа, остальные сдвигаются влево"},
     "5 Num+5"},
    {"Command7",   Button,      {11280,  9480,   735,   615}, "6",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  7, Digit,
     kNoSlot, {.description = "Цифра 6: входит в поле данных справа, остальные сдвигаются влево"},
     "6 Num+6"},
    {"Command8",   Button,      {12120,  9480,   735,   615}, "7",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  8, Digit,
     kNoSlot, {.description = "Цифра 7: входит в поле данных справа, остальные сдвигаются влево"},
     "7 Num+7"},
    {"Command9",   Button,      { 9600,  8640,   735,   615}, "8",      Default, ActiveBorder, ButtonText,          Borderless, Centre,  9, Digit,
     kNoSlot, {.description = "Цифра 8: входит в поле данных справа, остальные сдвигаются влево"},
     "8 Num+8"},
    {"Command10",  Button,      {10440,  8640,   735,   615}, "9",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 10, Digit,
     kNoSlot, {.description = "Цифра 9: входит в поле данных справа, остальные сдвигаются влево"},
     "9 Num+9"},
    {"Command11",  Button,      {11280,  8640,   735,   615}, "A",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 11, Digit,
     kNoSlot, {.description = "Цифра A: входит в поле данных справа, остальные сдвигаются влево"},
     "A Ф"},
    {"Command12",  Button,      {12120,  8640,   735,   615}, "B",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 12, Digit,
     kNoSlot, {.description = "Цифра B: входит в поле данных справа, остальные сдвигаются влево"},
     "B И"},
    {"Command13",  Button,      { 9600,  7800,   735,   615}, "C",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 13, Digit,
     kNoSlot, {.description = "Цифра C: входит в поле данных справа, остальные сдвигаются влево"},
     "C С"},
    {"Command14",  Button,      {10440,  7800,   735,   615}, "D",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 14, Digit,
     kNoSlot, {.description = "Цифра D: входит в поле данных справа, остальные сдвигаются влево"},
     "D В"},
    {"Command15",  Button,      {11280,  7800,   735,   615}, "E",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 15, Digit,
     kNoSlot, {.description = "Цифра E: входит в поле данных справа, остальные сдвигаются влево"},
     "E У"},
    {"Command16",  Button,      {12120,  7800,   735,   615}, "F",      Default, ActiveBorder, ButtonText,          Borderless, Centre, 16, Digit,
     kNoSlot, {.description = "Цифра F: входит в поле данных справа, остальные сдвигаются влево"},
     "F А"},
    {"Command17",  Button,      { 7680,  8640,  1575,   615}, "УСТ.АД", Bold12,  ActiveBorder, ButtonText,          Borderless, Centre, 17, SetAddress,
     kNoSlot, {.description = "Установить адрес: четыре цифры поля данных становятся адресом"},
     ". Ю Num+. Num+,"},
    {"Command18",  Button,      { 7680,  7800,  1575,   615}, "ЗП",     Bold12,  ActiveBorder, ButtonText,          Borderless, Centre, 18, WriteByte,
     kNoSlot, {.description = "Записать байт из двух правых цифр по адресу и перейти к следующему адресу"},
     "Enter Num+Enter"},
    {"Программа",  ListBox,     {    0,   480,  1695,  5100}, "",       Default, ScrollBar,    WindowText,          Borderless, Left,   19, None,
     kListingSlot, {.name = "Программа",
                    .description = "Листинг: адрес и байт каждой записи «ЗП»",
                    .toolTip = ""}},
    {"Command19",  Button,      { 7680,  9480,  1575,   615}, "ПУСК",   Bold975, ActiveBorder, ButtonText,          Borderless, Centre, 20, Step,
     kNoSlot, {.description = "Выполнить одну команду по адресу в поле адреса"},
     "G П"},
    {"Check1",     CheckBox,    { 6360, 10320,  1095,   615}, "Авто",   Default, Olive,        InactiveCaptionText, Borderless, Left,   21, None,
     kNoSlot, {.description = "На этой плате ничего не делает"}},
    {"Command20",  Button,      { 7680, 10320,  1575,   615}, "СБРОС",  Bold12,  ActiveBorder, ButtonText,          Borderless, Centre, 22, Reset,
     kNoSlot, {.description = "Сброс: регистры, адрес, светодиоды и РУС ПВВ в 0; память и переключатели остаются"},
     "Ctrl+R Ctrl+К"},
    {"Command21",  Button,      {  840, 10320,   975,   615}, "Вкл",    Default, ActiveBorder, ButtonText,          Borderless, Centre, 23, None,
     kNoSlot, {.description = "На этой плате ничего не делает: плата уже включена"}},
    {"Check2",     CheckBox,    { 2400, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   24, None,
     SwitchOf(Switch::Check2), {.name = "X7",
                                .description = "Переключатель X7: бит 7, его читает IN {2}"}},
    {"Check3",     CheckBox,    { 2880, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   25, None,
     SwitchOf(Switch::Check3), {.name = "X6",
                                .description = "Переключатель X6: бит 6, его читает IN {2}"}},
    {"Check4",     CheckBox,    { 3360, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   26, None,
     SwitchOf(Switch::Check4), {.name = "X5",
                                .description = "Переключатель X5: бит 5, его читает IN {2}"}},
    {"Check5",     CheckBox,    { 3840, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   27, None,
     SwitchOf(Switch::Check5), {.name = "X4",
                                .description = "Переключатель X4: бит 4, его читает IN {2}"}},
    {"Check6",     CheckBox,    { 4320, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   28, None,
     SwitchOf(Switch::Check6), {.name = "X3",
                                .description = "Переключатель X3: бит 3, его читает IN {2}"}},
    {"Check7",     CheckBox,    { 4800, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   29, None,
     SwitchOf(Switch::Check7), {.name = "X2",
                                .description = "Переключатель X2: бит 2, его читает IN {2}"}},
    {"Check8",     CheckBox,    { 5280, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   30, None,
     SwitchOf(Switch::Check8), {.name = "X1",
                                .description = "Переключатель X1: бит 1, его читает IN {2}"}},
    {"Check9",     CheckBox,    { 5760, 10320,   255,   375}, "",       Default, Olive,        ButtonText,          Borderless, Left,   31, None,
     SwitchOf(Switch::Check9), {.name = "X0",
                                .description = "Переключатель X0: бит 0, его читает IN {2}"}},
});
// clang-format on

// Every place and size lies on the pixel grid, so scale 1 loses nothing.
constexpr bool OnPixelGrid(std::span<const ControlRow> rows) {
    // Tests all four numbers of each rectangle, so a size off the grid fails just as a place does.
    // A negative place needs no special case: the left of -240 in row Image1(0) passes because the
    // remainder of an exact multiple is zero whatever the sign. The function, like the other
    // checks below, is constexpr and is run by the static_assert that follows it.
    for (const ControlRow& c : rows)
        for (int v : {c.rect.left, c.rect.top, c.rect.width, c.rect.height})
            if (v % kTwipsPerPixel != 0) return false;
    return true;
}
// A row moved by an amount that is not a whole number of pixels stops the build here, before
// integer division could round it and shift the control against its neighbours.
static_assert(OnPixelGrid(kPanelControls));

// Names act as keys in this table: RowNamed looks a row up by name, and the titles column points
// at other rows by name. With two rows of one name such a reference would be ambiguous, and
// nothing else in the table would show it.
constexpr bool NamesUnique(std::span<const ControlRow> rows) {
    // Each row is compared with the rows after it, which covers every pair once and keeps a row
    // from being compared with itself. Names are compared whole, index included: Image1(7) and
    // Image3(7) are two names. That those two rows share one rectangle is no concern of this
    // check.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].name == rows[j].name) return false;
    return true;
}
// Copying a row to make a new control and forgetting to rename it is caught here. The work grows
// with the square of the row count but is done while compiling, so the running program pays
// nothing for it.
static_assert(NamesUnique(kPanelControls));

// Keys, check boxes and the listing come after every label and picture.
constexpr bool InputsOnTop(std::span<const ControlRow> rows) {
    // Turns true at the first input control and stays true. From then on a row of any other kind
    // is out of order.
    bool inputSeen = false;
    for (const ControlRow& c : rows) {
        // These three kinds are the ones the user operates. Any other kind counts as background,
        // so a new kind of input control must be added to this condition; otherwise its rows would
        // be rejected wherever they follow a key.
        const bool input = c.kind == Button || c.kind == CheckBox || c.kind == ListBox;
        // Tested before the flag is updated, though the order makes no difference for an input
        // row, which passes either way. In the table Label31 is the last background row and
        // Command1 the first input; a label inserted after Command1 would return false here.
        if (inputSeen && !input) return false;
        inputSeen = inputSeen || input;
    }
    // The order within the two groups is not examined. A table with no inputs, or with nothing but
    // inputs, passes as well.
    return true;
}
// The order matters because the rectangles overlap. Label30 is an Olive panel from 7560, 7800 with
// a size of 5295 by 2415, and the key Command18 at 7680, 7800 lies inside it. Listed after the
// key, the panel would be stacked above it and cover it.
static_assert(InputsOnTop(kPanelControls));

// Each part of the surface is filled by exactly one control: the seventeen
// captions, the eight dull LED pictures, the eight switches and the listing.
constexpr bool SurfaceFilledOnce(std::span<const ControlRow> rows) {
    // One counter per part, all starting at zero. Counting, rather than setting a flag, lets the
    // end of the function tell a part filled twice from a part filled once.
    std::array<int, kLabelCount> captions{};
    // Indexed by the picture's own number, hence the extra element. The table numbers the lamp
    // pictures 1 to 8, so element 0 belongs to no picture; it is still counted and is tested
    // separately at the end.
    std::array<int, kLastLedPicture + 1> lamps{};
    std::array<int, kSwitchCount> switches{};
    int listings = 0;
    for (const ControlRow& c : rows) {
        // The index is read for captions, lamps and switches; the listing is a single part and
        // needs no index. With at(), an index beyond its array throws, and a throw cannot be part
        // of a constant expression, so a bad slot number also stops the build instead of writing
        // outside the counters.
        switch (c.slot.kind) {
        // Headings, coloured panels, keys and the lit lamp pictures carry kNoSlot. They fill no
        // part of the surface and may appear in any number.
        case SlotKind::None: break;
        case SlotKind::Caption: ++captions.at(c.slot.index); break;
        case SlotKind::Lamp: ++lamps.at(c.slot.index); break;
        case SlotKind::Switch: ++switches.at(c.slot.index); break;
        case SlotKind::Listing: ++listings; break;
        }
    }
    // Zero means a caption that no label shows, two means a caption shown by two labels; both are
    // refused. If the row of Label9 were copied under a new name, NamesUnique would accept it, but
    // the count for its caption would become 2 and fail here.
    for (int n : captions)
        if (n != 1) return false;
    // Starts at the first picture number rather than at 0, because element 0 is expected to stay
    // empty and would fail a test for exactly one.
    for (int i = kFirstLedPicture; i <= kLastLedPicture; ++i)
        if (lamps.at(static_cast<std::size_t>(i)) != 1) return false;
    // The same rule for switches: one without a check box could not be operated from the window,
    // and one with two boxes would have two controls for a single state.
    for (int n : switches)
        if (n != 1) return false;
    // A lamp row with picture number 0 is a valid array index, so at() lets it through and the
    // loop above does not look at it. This test catches it. The listing must be there exactly
    // once, like the other parts.
    return lamps[0] == 0 && listings == 1;
}
// This ties the table to the counts kLabelCount, kSwitchCount and kLastLedPicture. Adding a part
// to the surface without a row for it, or removing a row without its part, stops the build.
static_assert(SurfaceFilledOnce(kPanelControls));

// The words of a key column, one at a time.
constexpr std::string_view NextKey(std::string_view& keys) {
    // Takes the next word off the front and leaves the view at what follows it. From "0 Num+0" the
    // first call returns "0" and leaves " Num+0"; the second skips the blank, returns "Num+0" and
    // leaves nothing. The caller's view is changed, so callers pass a copy of the column.
    while (!keys.empty() && keys.front() == ' ')
        keys.remove_prefix(1);
    // With no further blank, find returns npos, and substr with that length takes all that
    // remains. The last word therefore needs no blank after it.
    const auto end = keys.find(' ');
    // A view into the same characters as the column, with nothing copied. It stays valid when keys
    // moves on, because only the view's start moves, not the text.
    const std::string_view key = keys.substr(0, end);
    // remove_prefix must not be given more than the size, so npos is replaced by the size. The
    // blank after the word is left in place for the next call to skip. A column ending in a blank
    // would yield one more, empty word, since callers loop until the view is empty.
    keys.remove_prefix(end == std::string_view::npos ? keys.size() : end);
    return key;
}

// Only keys that run an operation have keyboard keys, and no keyboard key
// presses two of them.
constexpr bool KeysPressOneControl(std::span<const ControlRow> rows) {
    // For each word of each row, counts how often the same word stands in that row and in every
    // later one. Earlier rows need no second look: they were compared with this row when their own
    // turn came.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A control without keyboard keys has nothing to collide with. This also lets labels,
        // check boxes and the key Command21, whose press is None, pass the next test.
        if (rows[i].keys.empty()) continue;
        // Keyboard keys on a label or check box, or on a button with no operation, would press
        // nothing, so such a row is refused outright.
        if (rows[i].kind != Button || rows[i].press == None) return false;
        // The loop consumes its own copy of the view, so the column in the table stays whole for
        // the comparisons further in.
        for (std::string_view a = rows[i].keys; !a.empty();) {
            const std::string_view key = NextKey(a);
            // Starts at the row itself, not at the one after it, so that a word repeated within a
            // single column is found too.
            for (std::size_t j = i; j < rows.size(); ++j) {
                int seen = 0;
                // The words are compared exactly as written. "0" and "Num+0" are different keys,
                // and so are the two words of "C С", one Latin and one Cyrillic letter that look
                // alike. A key typed in the wrong alphabet can therefore pass unnoticed if it
                // collides with nothing.
                for (std::string_view b = rows[j].keys; !b.empty();)
                    seen += NextKey(b) == key ? 1 : 0;
                // A word must occur once in its own row and nowhere later. "G П" on Command19
                // gives 1 for G there and 0 below. A second G on Command20 would give 1 where 0 is
                // expected, and a column "G G" would give 2 where 1 is expected.
                if (seen != (j == i ? 1 : 0)) return false;
            }
        }
    }
    return true;
}
// Without this, two buttons could claim one key and which of them answered would depend on how the
// window searches the table.
static_assert(KeysPressOneControl(kPanelControls));

// Every key of the board that runs an operation is pressed from the main
// keyboard, and its main keyboard keys come before the number pad's.
constexpr bool MainKeyboardFirst(std::span<const ControlRow> rows) {
    for (const ControlRow& c : rows) {
        // Skips everything without an operation. Command21 is a button but has press None, so it
        // may go without a keyboard key, while every digit and command key must have one.
        if (c.kind != Button || c.press == None) continue;
        // A separate copy for looking at the first word; the loop below starts again from the
        // whole column.
        std::string_view keys = c.keys;
        const std::string_view first = NextKey(keys);
        // An empty first word means the key cannot be pressed from the keyboard at all. A number
        // pad word in first place means either that no main key is given or that it comes too
        // late, and both break the rule.
        if (first.empty() || first.starts_with("Num+")) return false;
        // Turns true at the first number pad word of this row and is reset for the next row, since
        // the order matters only within one column.
        bool keypad = false;
        for (std::string_view rest = c.keys; !rest.empty();) {
            const bool onPad = NextKey(rest).starts_with("Num+");
            // A main keyboard word after a number pad word is out of order. ". Ю Num+. Num+,"
            // passes, with two main words followed by two from the pad; "G Num+5 П" would pass the
            // test of the first word and fail here at the third.
            if (keypad && !onPad) return false;
            keypad = keypad || onPad;
        }
    }
    return true;
}
// With this order guaranteed, code that takes the first word of a column gets a key that is also
// found on keyboards without a number pad.
static_assert(MainKeyboardFirst(kPanelControls));

// A title names a control of the table.
constexpr bool TitlesNameControls(std::span<const ControlRow> rows) {
    // For each row with a title, searches the whole table for the named control, not just the rows
    // above. The order calls for it: Label24(0) is the first row and titles Label23, which stands
    // much further down.
    for (const ControlRow& c : rows) {
        // Most controls title nothing and leave this field empty. Without the skip, an empty title
        // would be searched for as a name and the table refused.
        if (c.words.titles.empty()) continue;
        bool found = false;
        // The name must match in full, so a title for an indexed control has to include its index.
        // Titles may point at any kind of control: Label25 titles the list box "Программа", the
        // other headings title labels.
        for (const ControlRow& other : rows)
            found = found || other.name == c.words.titles;
        // One title without its control is enough to refuse the table. The reverse is not
        // required: a control may have no heading, as the keys do, and two headings for one
        // control are not looked for.
        if (!found) return false;
    }
    return true;
}
// Renaming a control without changing the heading that points at it stops the build here, instead
// of leaving a heading tied to nothing.
static_assert(TitlesNameControls(kPanelControls));

// The label under the switches that names them X7 .. X0. A click on one of
// its names toggles the switch above it, as a click on the word "Авто"
// toggles that box.
inline constexpr std::string_view kSwitchCaptions = "Label31";
// Ties the name above to the table, so the row cannot turn into another kind of control without
// stopping the build. Label by itself is the enumerator of Kind here; in Label::Label1, as the
// table writes it, the type of that name is meant, because only types and namespaces are
// considered before the two colons.
static_assert(RowNamed(kPanelControls, kSwitchCaptions).kind == Label);

} // namespace controls

// All controls, bottom of the stacking order first.
inline constexpr std::span<const ControlRow> PanelControls() {
    // A view of the one constexpr array, with nothing copied, valid for the whole run of the
    // program. Creating controls in this order, each above the last, gives the stacking the table
    // is checked for: Label24(0) at the bottom, Check9 on top. Callers must keep the order, since
    // no row stores a stacking position of its own.
    return controls::kPanelControls;
}

} // namespace board::ui
