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
