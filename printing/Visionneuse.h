#pragma once
// The window that shows a file the program has produced (a list, a report, a game log): its text, read
// only, with "Imprimer" (the printer setup step and the pages of the cards' printing), "Ouvrir dans un
// autre programme" and "Fermer". The file itself is never changed here.
#include "common/lanceur.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class Visionneuse : public QDialog {
    Q_OBJECT
public:
    // `titre` is the caption of the window that produced the file; its messages carry it.
    // `entête` heads the printed pages (empty: the file's name).
    Visionneuse(const QString& chemin, const QStringList& lignes, const QString& titre, Présentation présentation,
                QWidget* parent = nullptr, const QString& entête = {});

    void Imprime();
    void Ouvre_Ailleurs();

    QPlainTextEdit* Texte_Fichier = nullptr;
    QPushButton* btn_imprimer = nullptr;
    QPushButton* btn_ouvrir = nullptr;
    QPushButton* btn_fermer = nullptr;

private:
    QString m_Chemin;
    QStringList m_Lignes;
    QString m_TitreAppelant;
    Présentation m_Présentation;
    QString m_Entête;
};

// The real port: the file is read, then shown in a Visionneuse over the active window until the user closes
// it. A file that cannot be read is told, with its path.
class AfficheurQt final : public AfficheurFichiers {
public:
    void Montre(const QString& chemin, const QString& titre, Présentation présentation, const QString& entête) override;
};
