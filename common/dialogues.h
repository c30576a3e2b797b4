#pragma once
// The file-dialog port: windows ask here for a file to open or to save, so tests script the answers.
#include <QString>

class QWidget;

class Dialogues {
public:
    virtual ~Dialogues() = default;
    // Empty when the user cancelled.
    virtual QString fn_FichierÀOuvrir(QWidget* parent, const QString& titre, const QString& dossier,
                                      const QString& filtre) = 0;
    virtual QString fn_FichierÀEnregistrer(QWidget* parent, const QString& titre, const QString& dossier,
                                           const QString& filtre) = 0;
};

void Installe_Dialogues(Dialogues* dialogues);
// The installed port; the Qt one when none was installed.
Dialogues& G_Dialogues();
