#pragma once
// The download window: connects to the publisher's FTP server, lists the update folder and fetches the
// new archives, showing every step in its status box. The transfer runs on a thread of its own, so the
// window repaints, its progress bar moves and the download can be cancelled.
#include "common/script.h"
#include "updater/reglages_maj.h"
#include "updater/telechargement.h"

#include <QDialog>
#include <atomic>
#include <thread>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class WebImport : public QDialog {
public:
    WebImport(const Script& réglages, const RéglagesMAJ& réglagesMAJ, QWidget* parent = nullptr);
    ~WebImport() override;

    QPlainTextEdit* Saisie_état;
    QPushButton* Btn_Connecter;
    QPushButton* Btn_Annuler;
    QPushButton* Btn_Fermer;
    QProgressBar* Barre_Téléchargement;
    QLabel* etiq;
    QLabel* etiq_étape;  // says the last step of the history, shows nothing

    // Appends the message to the status box (and to the log when asked).
    void ActualiseEtat(const QString& message, bool journal);
    // "&Connecter": starts the download on its thread.
    void Telecharge_MisesAJour();
    bool fn_EnCours() const { return m_EnCours; }
    bool fn_Résultat() const { return m_Résultat; }

    void done(int résultat) override;

private:
    QVBoxLayout* Construis_Historique();
    QVBoxLayout* Construis_Boutons();
    void Termine(bool résultat);

    Téléchargement m_Téléchargement;
    std::thread m_Travail;
    std::atomic<bool> m_Annulé{false};
    bool m_EnCours = false;
    bool m_Résultat = false;
    bool m_Fermée = false;
    bool m_FermerAprès = false;  // closed (close box, Escape) while the download ran
};

// Reads the credentials, builds the download settings and shows the download window modally.
void Prepare_Telechargement(QWidget* parent, const RéglagesMAJ& réglages);
