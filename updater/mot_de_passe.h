#pragma once
// The input box that asks the password of an encrypted archive entry, behind a port so that tests
// answer it.
#include <QString>
#include <functional>

class QWidget;

using QuestionMotDePasse = std::function<QString(QWidget* parent, const QString& entrée)>;

// Set by a test; the real input box when none is set.
void Installe_QuestionMotDePasse(QuestionMotDePasse question);
// The password typed for the entry; empty when the box was cancelled or left empty.
QString fn_DemandeMotDePasse(QWidget* parent, const QString& entrée);
