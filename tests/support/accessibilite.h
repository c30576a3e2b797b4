#pragma once
// What the accessibility tests look for in a window: every control a person can see and use has an
// accessible name, so that screen readers and automation tools find it as a person would.
#include <QString>
#include <QStringList>

class QWidget;

// The visible controls of the window without an accessible name, as "window : control" (the control's
// object name, or its class when it has none); counts the controls looked at. The inner parts of Qt's
// composite controls (a list's scroll bars, a combo box's or spin box's own field) belong to them and
// are not counted apart.
QStringList fn_ContrôlesSansNom(const QWidget& fenêtre, int& vérifiés);

// The keys that two visible controls of the window answer to, as "Alt+R : btn_a, btn_b": a caption's
// access letter (a button, a box's title, a tab, the label of a field), or a shortcut of the whole window.
// Qt then only moves the focus between those controls, and the key does nothing. A control disabled when
// the window opens counts: a later step enables it.
QStringList fn_TouchesPartagées(const QWidget& fenêtre);
