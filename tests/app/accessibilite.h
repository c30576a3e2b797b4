#pragma once
// What the accessibility tests look for in a window: every control a person uses has an accessible name.
#include <QString>
#include <QStringList>

class QWidget;

// The controls of the window without an accessible name, as "window : control"; counts those looked at.
QStringList fn_ContrôlesSansNom(const QWidget& fenêtre, int& vérifiés);
