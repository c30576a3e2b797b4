#pragma once
// The current printer and the printer setup step shared by every printing window. The setup dialog
// sits behind a port so that tests answer it; the real one is Qt's print dialog, with a preview of the
// pages drawn by the same code that prints them.
#include "printing/Imprimante.h"

#include <QString>
#include <functional>

class QWidget;

// The option every caller passes: the setup variant of the dialog, without a page range.
constexpr int k_OptionsMiseEnPage = 64;

// Draws the whole job on the surface it is given (the preview's, or the printer's).
using DessinAperçu = std::function<void(Imprimante& imprimante)>;

class ChoixImprimante {
public:
    virtual ~ChoixImprimante() = default;
    // Shows the setup dialog preset from the surface; on confirmation the chosen printer and its
    // settings are set on it. False when the operator cancelled: then nothing changed.
    virtual bool fn_Choisis(QWidget* propriétaire, Imprimante& imprimante, int options, const DessinAperçu& aperçu) = 0;
};

// Set once at start-up (or by a test); not owned. Without one, the real surface and dialog.
void Installe_Imprimante(Imprimante* imprimante);
Imprimante& G_Imprimante();
void Installe_ChoixImprimante(ChoixImprimante* choix);
ChoixImprimante& G_ChoixImprimante();

// What the printing windows print, as their PDF files are named.
inline const QString k_DocumentCartes = QStringLiteral("Cartes");
inline const QString k_DocumentCarteEssai = QStringLiteral("Carte d'essai");

// The setup step on the current printer, for the document named (see Imprimante::Règle_Document). False
// when cancelled: the caller then prints nothing.
bool Choisis_Imprimante(QWidget* propriétaire, const QString& document, int options = k_OptionsMiseEnPage,
                        const DessinAperçu& aperçu = {});
