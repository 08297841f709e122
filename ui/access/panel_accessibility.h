// What screen readers find on the panel, over the platform's accessibility
// interface:
//
//   application "Прамитон-580"
//     frame "Прамитон-580"                      the window
//       ... board
//         push buttons, check boxes, labels      named by their captions;
//                                                the switches "X7" .. "X0"
//         "Светодиод 7" .. "Светодиод 0"         one object per LED at its
//                                                lamp, its description
//                                                "горит" or "не горит"
//         list "Программа"                       rows named by their text
//       status bar                               the last refusal or hint;
//                                                each new one is signalled
//         notification                           the sentence of the last
//                                                press, shown anew with each
//
// The two pictures of an LED, the hidden second photograph and the plain
// coloured panels behind the keys are not offered: a reader meets exactly one
// object per LED, which says whether it is lit. Register values are labelled
// by their titles ("РОН А" labels the value of A).
#pragma once

namespace board::ui {

// Installs the panel's accessibility; call once after the QApplication. The
// board's widgets know nothing of it: the views made here listen to what
// they tell (a status line's sentence, an LED gone on or off).
void InstallPanelAccessibility();

} // namespace board::ui
