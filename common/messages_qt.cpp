/*
 * Shows the program's message boxes with Qt and supplies its file dialogues. The blocking calls
 * all go through fn_Boîte, which keeps the box on the stack, has Prépare_Boîte fill it in, runs it
 * and translates the clicked button with fn_Réponse. fn_Pose uses the same two helpers but returns
 * a number at once; m_Ouvertes holds the open box under that number until it is answered or Retire
 * takes it out. The file dialogues come from G_Dialogues, which returns the installed object or,
 * failing that, the Qt one.
 */
#include "common/messages_qt.h"

#include "common/dialogues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

Réponse MessagesQt::fn_Montre(const QString& titre, const QString& texte, Icône icône, Boutons boutons) {
    return fn_MontreDepuis(nullptr, titre, texte, icône, boutons, std::nullopt);
}

Réponse MessagesQt::fn_MontreChoix(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône,
                                   Boutons boutons, std::optional<Réponse> défaut, const QStringList& légendes) {
    return fn_Boîte(fenêtre, titre, texte, icône, boutons, défaut, légendes);
}

Réponse MessagesQt::fn_MontreDepuis(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône,
                                    Boutons boutons, std::optional<Réponse> défaut) {
    return fn_Boîte(fenêtre, titre, texte, icône, boutons, défaut, {});
}

namespace {

void Prépare_Boîte(QMessageBox& boîte, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                   std::optional<Réponse> défaut, const QStringList& légendes) {
    boîte.setWindowTitle(titre);
    QString affiché = texte;
    // Callers may break lines with CR LF; the box and its accessible description both get LF
    // alone.
    affiché.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    boîte.setText(affiché);
    // A screen reader reads the question whole when the box opens, not only its focused button.
    boîte.setAccessibleName(titre);
    boîte.setAccessibleDescription(affiché);
    switch (icône) {
        case Icône::Aucune: boîte.setIcon(QMessageBox::NoIcon); break;
        case Icône::Information: boîte.setIcon(QMessageBox::Information); break;
        case Icône::Avertissement: boîte.setIcon(QMessageBox::Warning); break;
        case Icône::Question: boîte.setIcon(QMessageBox::Question); break;
        case Icône::Erreur: boîte.setIcon(QMessageBox::Critical); break;
    }
    // The buttons are created before anything below looks them up: button() gives null for one the
    // box does not have, which is why each caption is set behind a test.
    switch (boutons) {
        case Boutons::Ok: boîte.setStandardButtons(QMessageBox::Ok); break;
        case Boutons::OkAnnuler: boîte.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Boutons::OuiNon: boîte.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Boutons::OuiNonAnnuler:
            boîte.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // French captions whatever the system's language.
    if (auto* b = boîte.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Oui"));
    if (auto* b = boîte.button(QMessageBox::No)) b->setText(QStringLiteral("&Non"));
    if (auto* b = boîte.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Annuler"));
    if (auto* b = boîte.button(QMessageBox::Ok)) b->setText(QStringLiteral("OK"));
    // The caller's own captions, in the order Oui, Non, Annuler.
    const QMessageBox::StandardButton ordre[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    // Captions go by position in ordre, not by the buttons shown: in an OkAnnuler box the first
    // two find no button and are skipped, so a caption for Annuler must come third. A shorter list
    // leaves the remaining French captions in place.
    for (qsizetype i = 0; i < légendes.size() && i < 3; ++i)
        if (auto* b = boîte.button(ordre[i])) {
            b->setText(légendes[i]);
            // The & only marks the keyboard shortcut, so it is kept out of the name read aloud:
            // "&Garder" is spoken as "Garder".
            b->setAccessibleName(QString(légendes[i]).remove(u'&'));
        }
    if (défaut) {
        // An answer other than Oui, Non or Ok counts as Cancel. Naming a button the box lacks
        // leaves Qt's own choice of default.
        const QMessageBox::StandardButton standard = *défaut == Réponse::Oui   ? QMessageBox::Yes
                                                     : *défaut == Réponse::Non ? QMessageBox::No
                                                     : *défaut == Réponse::Ok  ? QMessageBox::Ok
                                                                               : QMessageBox::Cancel;
        boîte.setDefaultButton(standard);
    }
}

Réponse fn_Réponse(int bouton, Boutons boutons) {
    switch (bouton) {
        case QMessageBox::Yes: return Réponse::Oui;
        case QMessageBox::No: return Réponse::Non;
        case QMessageBox::Ok: return Réponse::Ok;
        // Cancel and every unlisted result end here. A Oui/Non box has no Annuler to report, so
        // the same result gives Non there and Annuler in the other kinds of box.
        default: return boutons == Boutons::OuiNon ? Réponse::Non : Réponse::Annuler;
    }
}

}  // namespace

Réponse MessagesQt::fn_Boîte(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                             std::optional<Réponse> défaut, const QStringList& légendes) {
    // With no window given and none active, the parent is null and the box stands alone.
    QMessageBox boîte(fenêtre ? fenêtre : QApplication::activeWindow());
    Prépare_Boîte(boîte, titre, texte, icône, boutons, défaut, légendes);
    return fn_Réponse(boîte.exec(), boutons);
}

int MessagesQt::fn_Pose(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                        const SuiteRéponse& suite) {
    // Modal for the window it is asked from only, and without an event loop of its own: what happens
    // meanwhile is handled as usual, and may withdraw it.
    auto* boîte = new QMessageBox(fenêtre ? fenêtre : QApplication::activeWindow());
    // The box outlives this call and deletes itself once closed, hence the QPointer in m_Ouvertes
    // rather than a plain pointer.
    boîte->setAttribute(Qt::WA_DeleteOnClose);
    Prépare_Boîte(*boîte, titre, texte, icône, boutons, std::nullopt, {});
    const int numéro = ++m_Dernière;
    m_Ouvertes.insert(numéro, boîte);
    // The lambda runs after fn_Pose has returned, so it holds its own copy of suite. It also uses
    // this: the MessagesQt object must live as long as its open boxes.
    QObject::connect(boîte, &QMessageBox::finished, boîte, [this, numéro, boutons, suite](int bouton) {
        // The number is still there only if the question was not withdrawn. It is removed before
        // suite runs, so a question being answered no longer counts as open.
        if (!m_Ouvertes.remove(numéro)) return;
        suite(fn_Réponse(bouton, boutons));
    });
    boîte->open();
    return numéro;
}

void MessagesQt::Retire(int question) {
    // The entry is taken out before the box closes, because close() emits finished: the handler
    // then finds no number and does not call suite. An unknown number gives a null pointer and
    // nothing happens.
    const QPointer<QMessageBox> boîte = m_Ouvertes.take(question);
    if (boîte) boîte->close();
}

namespace {

// Both methods return an empty string when the user cancels.
class DialoguesQt final : public Dialogues {
public:
    QString fn_FichierÀOuvrir(QWidget* parent, const QString& titre, const QString& dossier,
                              const QString& filtre) override {
        return QFileDialog::getOpenFileName(parent, titre, dossier, filtre);
    }
    QString fn_FichierÀEnregistrer(QWidget* parent, const QString& titre, const QString& dossier,
                                   const QString& filtre) override {
        return QFileDialog::getSaveFileName(parent, titre, dossier, filtre);
    }
};

DialoguesQt g_DialoguesQt;
Dialogues* g_Dialogues = nullptr;

}  // namespace

// The object is borrowed, not owned: it must stay alive while installed. Passing null brings the
// Qt dialogues back.
void Installe_Dialogues(Dialogues* dialogues) { g_Dialogues = dialogues; }

Dialogues& G_Dialogues() { return g_Dialogues ? *g_Dialogues : g_DialoguesQt; }
