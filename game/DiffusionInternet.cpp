/*
 * Shows the box that edits the broker settings and the publishing switch, and gives both back to
 * the caller. The constructor fills the fields from a held copy of the settings; the controls must
 * all exist before their signals are connected and the address is first shown. From then on
 * fn_Réglages is the one reader of the fields, serving the address label, the saving and the
 * caller. Enregistre checks, then saves, then replaces the held copy and closes the box; an error
 * at one of these steps leaves the box open with the copy unchanged.
 */
#include "game/DiffusionInternet.h"

#include "common/controles.h"
#include "common/messages.h"
#include "diffusion/reglages_internet.h"
#include "diffusion/serveur.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString k_Titre = QStringLiteral("Diffuser sur Internet");

// The line edit belongs to `parent`, which deletes it. Its text is given at construction, before
// Relie_Contrôles connects textChanged, so filling the form refreshes nothing.
QLineEdit* fn_Saisie(QWidget* parent, const QString& nom, const QString& accessible, const QString& texte) {
    auto* s = fn_Nommé(new QLineEdit(texte, parent), nom, accessible);
    Garde_SurUneLigne(s);
    return s;
}

}  // namespace

DiffusionInternet::DiffusionInternet(const RéglagesInternet& réglages, bool diffuser, QWidget* parent)
    : QDialog(parent), m_Réglages(réglages) {
    setObjectName(QStringLiteral("DiffusionInternet"));
    setWindowTitle(k_Titre);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(fn_Consigne(this, QStringLiteral("etiqu_ExpliqueInternet"),
                                   QStringLiteral("La console publie le tirage sur le serveur MQTT de l'association ; "
                                                  "les joueurs le suivent de chez eux sur la page du tirage.")));
    coche_Internet =
        fn_Coche(this, QStringLiteral("coche_Internet"), QStringLiteral("&Diffuser sur Internet"), diffuser);
    coche_Internet->setFont(fn_Gras(coche_Internet));
    colonne->addWidget(coche_Internet);
    auto* f = new QFormLayout;
    colonne->addLayout(f);
    Construis_Serveur(f);
    Construis_Compte(f);
    etiqu_Adresse = fn_Consigne(this, QStringLiteral("etiqu_Adresse"), QString());
    // Selectable by mouse and keyboard, so that the operator can copy the address and send it to
    // the players.
    etiqu_Adresse->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    colonne->addWidget(etiqu_Adresse);
    Construis_Boutons(colonne);
    // Must follow the builders: the control pointers have no initial value, and connecting one
    // before its control is created would use an indeterminate pointer.
    Relie_Contrôles();
    // textChanged tells later edits only, so the address of the settings received needs this first
    // call.
    Montre_Adresse();
    setMinimumWidth(560);
}

void DiffusionInternet::Construis_Serveur(QFormLayout* f) {
    Saisie_Serveur =
        fn_Saisie(this, QStringLiteral("Saisie_Serveur"), QStringLiteral("Adresse du serveur"), m_Réglages.hôte);
    Saisie_Serveur->setPlaceholderText(QStringLiteral("mqtt.exemple.fr"));
    f->addRow(QStringLiteral("&Adresse du serveur :"), Saisie_Serveur);
    Saisie_PortInternet = fn_Saisie(this, QStringLiteral("Saisie_PortInternet"), QStringLiteral("Port du serveur"),
                                    QString::number(m_Réglages.port));
    // Five characters are enough for the highest port, 65535. A number such as 70000 still fits
    // and is turned down by fn_ErreurPort.
    Saisie_PortInternet->setMaxLength(5);
    f->addRow(QStringLiteral("&Port :"), Saisie_PortInternet);
    coche_TLS = fn_Coche(this, QStringLiteral("coche_TLS"), QStringLiteral("Liaison &chiffrée (TLS)"), m_Réglages.tls);
    coche_TLS->setToolTip(QStringLiteral("Sans chiffrement, le mot de passe passe en clair sur Internet."));
    f->addRow(QString(), coche_TLS);
}

void DiffusionInternet::Construis_Compte(QFormLayout* f) {
    Saisie_Utilisateur =
        fn_Saisie(this, QStringLiteral("Saisie_Utilisateur"), QStringLiteral("Utilisateur"), m_Réglages.utilisateur);
    f->addRow(QStringLiteral("&Utilisateur :"), Saisie_Utilisateur);
    // The password kept is never shown back: the box left empty keeps it.
    Saisie_MotDePasse = fn_Saisie(this, QStringLiteral("Saisie_MotDePasse"), QStringLiteral("Mot de passe"), QString());
    Saisie_MotDePasse->setEchoMode(QLineEdit::Password);
    // The hint appears only when a password is held. As an empty box means "keep", a held password
    // can be replaced here but not erased.
    if (!m_Réglages.motDePasse.isEmpty())
        Saisie_MotDePasse->setPlaceholderText(QStringLiteral("enregistré (laisser vide pour le garder)"));
    f->addRow(QStringLiteral("&Mot de passe :"), Saisie_MotDePasse);
    Saisie_Racine =
        fn_Saisie(this, QStringLiteral("Saisie_Racine"), QStringLiteral("Racine des sujets"), m_Réglages.racine);
    Saisie_Racine->setPlaceholderText(QStringLiteral("quinola/amicale-brunval"));
    f->addRow(QStringLiteral("&Racine des sujets :"), Saisie_Racine);
}

void DiffusionInternet::Construis_Boutons(QVBoxLayout* colonne) {
    btn_Enregistrer = fn_Bouton(this, QStringLiteral("btn_Enregistrer"), QStringLiteral("&Enregistrer"));
    // Return typed in a field of the dialog presses this button.
    btn_Enregistrer->setDefault(true);
    btn_Annuler = fn_BoutonSansDéfaut(this, QStringLiteral("btn_Annuler"), QStringLiteral("Annuler"));
    auto* rangée = new QHBoxLayout;
    rangée->addStretch();
    rangée->addWidget(btn_Enregistrer);
    rangée->addWidget(btn_Annuler);
    colonne->addLayout(rangée);
}

void DiffusionInternet::Relie_Contrôles() {
    connect(btn_Enregistrer, &QPushButton::clicked, this, &DiffusionInternet::Enregistre);
    connect(btn_Annuler, &QPushButton::clicked, this, &QDialog::reject);
    // The address depends on the server and the root alone, so the other fields need no
    // connection.
    connect(Saisie_Serveur, &QLineEdit::textChanged, this, &DiffusionInternet::Montre_Adresse);
    connect(Saisie_Racine, &QLineEdit::textChanged, this, &DiffusionInternet::Montre_Adresse);
}

// The page's address for the players, when the page is served by the broker itself.
void DiffusionInternet::Montre_Adresse() {
    const RéglagesInternet r = fn_Réglages();
    // Without both parts the label is emptied, rather than left with the address of the previous
    // text.
    if (r.hôte.isEmpty() || r.racine.isEmpty()) {
        etiqu_Adresse->clear();
        return;
    }
    // The port is fixed here; the one typed in the box plays no part. The root is encoded so that
    // a "/", "&" or "#" in it stays inside its parameter: quinola/amicale-brunval becomes
    // quinola%2Famicale-brunval. Both values go through a single arg call, which replaces the
    // markers in one pass, so the "%2" of "%2F" is not taken for a marker.
    const QString page = QStringLiteral("https://%1:8081/index.html?serveur=wss://%1:8081/&racine=%2")
                             .arg(r.hôte, QString::fromUtf8(QUrl::toPercentEncoding(r.racine)));
    etiqu_Adresse->setText(QStringLiteral("Page des joueurs (serveur réglé comme le dit le guide) : ") + page);
}

RéglagesInternet DiffusionInternet::fn_Réglages() const {
    // Starting from the held copy carries over what the fields do not replace, the password above
    // all.
    RéglagesInternet r = m_Réglages;
    r.hôte = Saisie_Serveur->text().trimmed();
    // 0, which is no valid port, stands for a text that fn_ErreurPort refuses: "8883" gives 8883,
    // "70000" gives 0.
    r.port = fn_ErreurPort(Saisie_PortInternet->text()).isEmpty() ? Saisie_PortInternet->text().trimmed().toInt() : 0;
    r.tls = coche_TLS->isChecked();
    r.utilisateur = Saisie_Utilisateur->text().trimmed();
    // Taken exactly as typed, since a space may belong to a password; the other texts are trimmed.
    if (!Saisie_MotDePasse->text().isEmpty()) r.motDePasse = Saisie_MotDePasse->text();
    r.racine = Saisie_Racine->text().trimmed();
    return r;
}

void DiffusionInternet::Enregistre() {
    const RéglagesInternet r = fn_Réglages();
    // Settings never used may stay incomplete; those that publish must be whole.
    const bool vides = r.hôte.isEmpty() && r.racine.isEmpty() && r.utilisateur.isEmpty();
    // The check is skipped only with the switch off and server, root and user all empty. A server
    // typed alone, even with the switch off, brings the full check; the port, TLS and the password
    // do not count as a beginning of settings.
    QString erreur = vides && !coche_Internet->isChecked() ? QString() : fn_ErreurRéglagesInternet(r);
    // The user is demanded here only for publishing, and only if no earlier error was found: the
    // first message is the one shown.
    if (erreur.isEmpty() && r.utilisateur.isEmpty() && coche_Internet->isChecked())
        erreur = QStringLiteral("Indiquez l'utilisateur de l'association sur le serveur.");
    // Saving is tried only when the checks passed. The general message serves when saving fails
    // without giving its own reason.
    if (erreur.isEmpty() && !Sauve_RéglagesInternet(r, &erreur) && erreur.isEmpty())
        erreur = QStringLiteral("Les réglages n'ont pas pu être enregistrés.");
    if (!erreur.isEmpty()) {
        fn_Message(k_Titre, erreur, Icône::Avertissement);
        return;
    }
    // Replaced only once saved, so a failed attempt still falls back on the former password when
    // the box is empty.
    m_Réglages = r;
    accept();
}

// The call blocks until the box closes. The box is a local object whose fields outlive exec, so
// they can still be read after acceptance. The switch is not among what Enregistre saves: it
// reaches the caller through this result alone.
std::optional<ChoixInternet> fn_ChoisisInternet(const RéglagesInternet& réglages, bool diffuser, QWidget* parent) {
    DiffusionInternet boîte(réglages, diffuser, parent);
    if (boîte.exec() != QDialog::Accepted) return std::nullopt;
    return ChoixInternet{boîte.fn_Réglages(), boîte.coche_Internet->isChecked()};
}
