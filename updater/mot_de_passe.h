#pragma once
// The input box that asks the password of an encrypted archive entry.
#include <QString>

class QWidget;

// The password typed for the entry; empty when the box was cancelled or left empty.
QString fn_DemandeMotDePasse(QWidget* parent, const QString& entrée);
