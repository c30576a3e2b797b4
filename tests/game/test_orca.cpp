// The console under a real screen reader. scripts/avec-orca.sh starts Orca on its own X server and buses and
// names, in QUINOLA_PAROLE_ORCA, the file where each text Orca speaks is written as one line. The console is
// driven by keys alone, pressed on the X server (xdotool) as the operator presses them, each key once the
// console is in the state the key is for; what Orca said is compared with what was drawn, marked, cancelled
// and won.
#include "cards/Carton.h"
#include "common/installation.h"
#include "game/grillelot.h"
#include "presale/joueurs.h"
#include "tests/support/TableauSimple.h"
#include "tests/support/cartes_test.h"
#include "tests/support/dossier_test.h"
#include "tests/support/pieces_console.h"
#include "tests/support/ports_test.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <memory>

namespace {

// How long Orca may take to say what it is told; it is much quicker on a quiet machine.
constexpr int k_AttenteOrca = 20000;
constexpr int k_Moitié = 100;

// Orca's words, read as it writes them.
class ParoleOrca {
public:
    explicit ParoleOrca(const QString& chemin) : m_Fichier(chemin) {}
    bool fn_Ouverte() { return m_Fichier.isOpen() || m_Fichier.open(QIODevice::ReadOnly); }
    // What Orca said since the last call.
    QStringList fn_Nouvelles() {
        QStringList lignes;
        if (!fn_Ouverte()) return lignes;
        m_Reste += m_Fichier.readAll();
        const qsizetype fin = m_Reste.lastIndexOf('\n');
        if (fin < 0) return lignes;
        for (const QByteArray& l : m_Reste.left(fin).split('\n')) lignes << QString::fromUtf8(l);
        m_Reste.remove(0, fin + 1);
        m_Tout << lignes;
        return lignes;
    }
    // Waits, the event loop running, until Orca says a line that `cherche` accepts; the line, or nothing.
    QString fn_Attends(const std::function<bool(const QString&)>& cherche, int ms = k_AttenteOrca) {
        QElapsedTimer chrono;
        chrono.start();
        do {
            for (const QString& l : fn_Nouvelles())
                if (cherche(l)) return l;
            QTest::qWait(20);
        } while (chrono.elapsed() < ms);
        return {};
    }
    QString fn_Attends(const QString& texte, int ms = k_AttenteOrca) {
        return fn_Attends([&](const QString& l) { return l.contains(texte); }, ms);
    }
    const QStringList& fn_Tout() const { return m_Tout; }
    QString fn_Fin() const {
        return m_Tout.mid(std::max<qsizetype>(0, m_Tout.size() - 15)).join(QStringLiteral(" | "));
    }

private:
    QFile m_Fichier;
    QByteArray m_Reste;
    QStringList m_Tout;
};

class ConsoleSousOrca : public DossierProgramme {
protected:
    void SetUp() override {
        const QString parole = qEnvironmentVariable("QUINOLA_PAROLE_ORCA");
        if (parole.isEmpty()) GTEST_SKIP() << "sans Orca (scripts/avec-orca.sh)";
        DossierProgramme::SetUp();
        m_Parole = std::make_unique<ParoleOrca>(parole);
        ASSERT_TRUE(m_Parole->fn_Ouverte()) << parole.toStdString();
        Installe_FabriqueTableau(fn_NouveauTableauSimple);
        // A hundred cards and their hundred twins (0101 is 0001 again...): the first line is a tie. The
        // first hundred are Dupré Hélène's, the others Martin Léa's.
        QStringList lignes = fn_CartesAuHasard(k_Moitié, 36);
        lignes << fn_CartesAuHasard(k_Moitié, 36, k_Moitié + 1);
        Écris_Octets(G_CheminCartons + QStringLiteral("Loto.dat"),
                     (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        Écris_Octets(fn_FichierJoueurs(), QByteArray("Dupr\xe9 H\xe9l\xe8ne\t\t\t\tDUPRE\r\n"
                                                     "Martin L\xe9\x61\t\t\t\tMARTI\r\n"));
        QByteArray ventes = "DUPRE";
        for (int i = 1; i <= k_Moitié; ++i) ventes += ' ' + QByteArray::number(i).rightJustified(4, '0');
        ventes += "\r\nMARTI";
        for (int i = k_Moitié + 1; i <= 2 * k_Moitié; ++i) ventes += ' ' + QByteArray::number(i).rightJustified(4, '0');
        Écris_Octets(fn_FichierPropriétaires(G_CheminCartons + QStringLiteral("Loto.dat")), ventes + "\r\n");
    }
    void TearDown() override {
        if (c) {
            G_MessagesTest().réponses.enqueue(Réponse::Non);  // the game is not kept
            c->close();
            c.reset();
        }
        DossierProgramme::TearDown();
    }

    // A key pressed on the X server, where the focus is, as the operator presses it. The console keeps
    // answering meanwhile: the screen reader asks it about every key and every event.
    static void Touche(const QString& touches) {
        QProcess xdotool;
        xdotool.start(
            QStringLiteral("xdotool"),
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + touches.split(u' '));
        if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000)) {
            xdotool.kill();
            xdotool.waitForFinished();
        }
    }
    // Waits, the event loop running, for the console to reach a state.
    static bool fn_Atteint(const std::function<bool()>& état, int ms = 10000) { return QTest::qWaitFor(état, ms); }

    // The console opened and active, as from the menu; then the card file chosen with Tab and Return, once
    // Orca has named it and the list has made it current, and the game started with the keys.
    void Commence(bool manuel) {
        c = std::make_unique<grillelot>();
        c->show();
        c->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
        Attends_Orca(QStringLiteral("Contrôle de la partie"));
        for (int i = 0; i < 40 && QApplication::focusWidget() != fn_Pièces(*c).Liste_fichiers; ++i) {
            QWidget* avant = QApplication::focusWidget();
            Touche(QStringLiteral("Tab"));
            fn_Atteint([&] { return QApplication::focusWidget() != avant; }, 3000);
        }
        ASSERT_EQ(QApplication::focusWidget(), fn_Pièces(*c).Liste_fichiers);
        ASSERT_TRUE(fn_Atteint([&] { return fn_Pièces(*c).Liste_fichiers->currentItem() != nullptr; }));
        EXPECT_FALSE(m_Parole->fn_Attends(QStringLiteral("Loto.dat")).isEmpty())
            << "la liste des fichiers n'est pas nommée : " << m_Parole->fn_Fin().toStdString();
        Touche(QStringLiteral("Return"));
        ASSERT_TRUE(fn_Atteint([&] { return fn_Pièces(*c).btn_commencer->isEnabled(); }))
            << "Entrée n'a pas chargé le fichier : " << m_Parole->fn_Fin().toStdString();
        if (manuel) {
            // From the computer's option to the manual one, with the arrows of the radio buttons.
            Va_À(fn_Pièces(*c).Option_tirage[1]);
            Touche(QStringLiteral("Down"));
            ASSERT_TRUE(fn_Atteint([&] { return fn_Pièces(*c).Option_tirage[0]->isChecked(); }));
        }
        Va_À(fn_Pièces(*c).btn_commencer);
        Touche(QStringLiteral("space"));
        ASSERT_TRUE(fn_Atteint([&] { return c->fn_Partie().fn_NbCartes() == 2 * k_Moitié; }));
        // The board came up beside the console; the console keeps the keyboard.
        ASSERT_TRUE(fn_Atteint([&] { return c->isActiveWindow(); }));
    }
    // The next key once Orca has caught up and said these words (what it says of the focus, which it may
    // also skip when the focus has moved on meanwhile).
    void Attends_Orca(const QString& mots) { m_Parole->fn_Attends(mots, k_AttenteOrca); }
    // Types a number in "Numéro annoncé" key by key, each key once the box shows the one before (a key that
    // waits on the screen reader may otherwise come after the next one).
    void Tape(const QString& chiffres) {
        QLineEdit* saisie = fn_Pièces(*c).Saisie_NuméroAnnoncé;
        for (qsizetype i = 0; i < chiffres.size(); ++i) {
            Touche(chiffres.mid(i, 1));
            ASSERT_TRUE(fn_Atteint([&] { return saisie->text() == chiffres.left(i + 1); }))
                << saisie->text().toStdString();
        }
    }
    // Tab until the control has the focus.
    void Va_À(QWidget* contrôle) {
        for (int i = 0; i < 60 && QApplication::focusWidget() != contrôle; ++i) {
            QWidget* avant = QApplication::focusWidget();
            Touche(QStringLiteral("Tab"));
            fn_Atteint([&] { return QApplication::focusWidget() != avant; }, 3000);
        }
        ASSERT_EQ(QApplication::focusWidget(), contrôle) << contrôle->objectName().toStdString();
        Attends_Orca(contrôle->accessibleName());
    }
    // The cards that joined the rank lists since `avant`, as the console names them (card, owner).
    QStringList fn_Gagnants(const std::array<std::size_t, 4>& avant) const {
        QStringList g;
        for (int rang = 1; rang <= 3; ++rang) {
            const std::vector<int>& liste = c->fn_Partie().fn_Liste(rang);
            for (std::size_t i = avant[static_cast<std::size_t>(rang)]; i < liste.size(); ++i)
                g << c->fn_Partie().fn_CarteDite(liste[i]);
        }
        return g;
    }
    std::array<std::size_t, 4> fn_Rangs() const {
        std::array<std::size_t, 4> r{};
        for (int rang = 1; rang <= 3; ++rang) r[static_cast<std::size_t>(rang)] = c->fn_Partie().fn_Liste(rang).size();
        return r;
    }
    // How many times Orca said this number as drawn.
    int fn_FoisDit(int numéro) const {
        const QRegularExpression dit(QStringLiteral("Numéro tiré : %1(\\D|$)").arg(numéro));
        return static_cast<int>(m_Parole->fn_Tout().filter(dit).size());
    }

    std::unique_ptr<ParoleOrca> m_Parole;
    std::unique_ptr<grillelot> c;
};

// Space on "Tirer un numéro", once the button is back each time: Orca says each number drawn, once, and at
// the tie both cards with their owners; the focus stays on the button, and Orca never names another control.
TEST_F(ConsoleSousOrca, UnePartieParOrdinateurAvecUnExAequo) {
    Commence(false);
    ASSERT_TRUE(fn_Atteint([&] { return QApplication::focusWidget() == fn_Pièces(*c).Btn_Tirer; }));
    Attends_Orca(QStringLiteral("Tirer un numéro"));
    m_Parole->fn_Nouvelles();
    const qsizetype début = m_Parole->fn_Tout().size();
    QStringList gagnants;
    qint64 plusLong = 0;
    for (int tirage = 1; tirage <= 90 && gagnants.isEmpty(); ++tirage) {
        const auto avant = fn_Rangs();
        QElapsedTimer chrono;
        chrono.start();
        Touche(QStringLiteral("space"));
        ASSERT_TRUE(fn_Atteint([&] { return c->fn_NumérosTirés().size() == tirage; })) << tirage;
        const int numéro = c->fn_NumérosTirés().front();
        const QString dit = m_Parole->fn_Attends([&](const QString& l) {
            return l.contains(QRegularExpression(QStringLiteral("Numéro tiré : %1(\\D|$)").arg(numéro)));
        });
        ASSERT_FALSE(dit.isEmpty()) << "tirage " << tirage << ", " << numéro
                                    << " non dit : " << m_Parole->fn_Fin().toStdString();
        plusLong = std::max(plusLong, chrono.elapsed());
        gagnants = fn_Gagnants(avant);
        for (const QString& g : gagnants) EXPECT_TRUE(dit.contains(QStringLiteral("carte ") + g)) << dit.toStdString();
        ASSERT_TRUE(fn_Atteint([&] { return QApplication::focusWidget() == fn_Pièces(*c).Btn_Tirer; })) << tirage;
    }
    ASSERT_EQ(gagnants.size(), 2) << gagnants.join(u'|').toStdString();
    EXPECT_TRUE(gagnants[0].endsWith(QStringLiteral("Dupré Hélène")) &&
                gagnants[1].endsWith(QStringLiteral("Martin Léa")))
        << gagnants.join(u'|').toStdString();
    QTest::qWait(500);  // what Orca might say late
    m_Parole->fn_Nouvelles();
    for (int n : c->fn_NumérosTirés()) EXPECT_EQ(fn_FoisDit(n), 1) << n;
    // Nothing of the controls around the button: the focus never passed over them.
    for (const QString& l : m_Parole->fn_Tout().mid(début))
        EXPECT_FALSE(l.contains(QStringLiteral("Nouvelle partie"))) << l.toStdString();
    std::cout << "[ ORCA ] " << c->fn_NumérosTirés().size() << " tirages, le plus long dit en " << plusLong << " ms\n";
}

// A manual game typed in "Numéro annoncé": each number said as it is marked, a number cancelled with Suppr
// said as cancelled, Escape hiding the hall's board and showing it again said as well.
TEST_F(ConsoleSousOrca, UnePartieManuelleAvecUneAnnulation) {
    Commence(true);
    ASSERT_TRUE(fn_Atteint([&] { return QApplication::focusWidget() == fn_Pièces(*c).Saisie_NuméroAnnoncé; }));
    Attends_Orca(QStringLiteral("Numéro annoncé"));
    m_Parole->fn_Nouvelles();
    for (int n : {12, 45, 7}) {
        Tape(QString::number(n));
        Touche(QStringLiteral("Return"));
        ASSERT_TRUE(fn_Atteint([&] { return !c->fn_NumérosTirés().isEmpty() && c->fn_NumérosTirés().front() == n; }))
            << n;
        EXPECT_FALSE(m_Parole->fn_Attends(QStringLiteral("Numéro tiré : %1").arg(n)).isEmpty())
            << n << " non dit : " << m_Parole->fn_Fin().toStdString();
    }
    G_MessagesTest().réponses.enqueue(Réponse::Oui);
    Tape(QStringLiteral("45"));
    Touche(QStringLiteral("Delete"));
    ASSERT_TRUE(fn_Atteint([&] { return c->fn_NumérosTirés() == QList<int>({7, 12}); }));
    EXPECT_FALSE(m_Parole->fn_Attends(QStringLiteral("Numéro annulé : 45")).isEmpty())
        << m_Parole->fn_Fin().toStdString();
    EXPECT_EQ(G_MessagesTest().fn_DernierTexte(), QStringLiteral("Êtes-vous sûr de vouloir annuler ce numéro (45) ?"));

    Touche(QStringLiteral("Escape"));
    ASSERT_TRUE(fn_Atteint([&] { return !c->fn_Tableau()->fn_Visible(); }));
    EXPECT_FALSE(m_Parole->fn_Attends(QStringLiteral("Grille du public masquée")).isEmpty())
        << m_Parole->fn_Fin().toStdString();
    Touche(QStringLiteral("Escape"));
    ASSERT_TRUE(fn_Atteint([&] { return c->fn_Tableau()->fn_Visible(); }));
    EXPECT_FALSE(m_Parole->fn_Attends(QStringLiteral("Grille du public affichée")).isEmpty())
        << m_Parole->fn_Fin().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), fn_Pièces(*c).Saisie_NuméroAnnoncé);
    QTest::qWait(300);
    m_Parole->fn_Nouvelles();
    for (int n : {12, 45, 7}) EXPECT_EQ(fn_FoisDit(n), 1) << n;
}

}  // namespace
