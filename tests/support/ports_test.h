#pragma once
// Test implementations of the ports: scripted answers, and a record of what the program asked.
#include "common/dialogues.h"
#include "common/lanceur.h"
#include "common/messages.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

struct MessageVu {
    QString titre;
    QString texte;
    Icône icône;
    Boutons boutons;
    std::optional<Réponse> défaut;  // the button Return answers, when the program chose one
    QWidget* fenêtre = nullptr;  // the window it was asked from, when the program said
    QStringList légendes = {};  // the captions given in place of Oui / Non / Annuler
};

class MessagesTest final : public BoîteMessages {
public:
    QList<MessageVu> vus;
    QQueue<Réponse> réponses;  // answers in order; OK / No / Cancel when empty

    Réponse fn_Montre(const QString& titre, const QString& texte, Icône icône, Boutons boutons) override;
    Réponse fn_MontreChoix(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                           std::optional<Réponse> défaut, const QStringList& légendes) override {
        const Réponse r = fn_MontreDepuis(fenêtre, titre, texte, icône, boutons, défaut);
        vus.last().légendes = légendes;
        return r;
    }
    Réponse fn_MontreDepuis(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                            std::optional<Réponse> défaut) override;
    // Questions that let the program go on: answered at once from `réponses`, as the others, unless
    // `tientQuestions`; then each stays open until the test answers it by Réponds or the program
    // withdraws it.
    int fn_Pose(QWidget* fenêtre, const QString& titre, const QString& texte, Icône icône, Boutons boutons,
                const SuiteRéponse& suite) override;
    void Retire(int question) override;
    // Answers the oldest question still open; false when none is.
    bool Réponds(Réponse réponse);
    struct QuestionTenue {
        int numéro;
        SuiteRéponse suite;
    };
    bool tientQuestions = false;
    QList<QuestionTenue> ouvertes;
    QList<int> retirées;

    void Vide() {
        vus.clear();
        réponses.clear();
        tientQuestions = false;
        ouvertes.clear();
        retirées.clear();
    }
    QString fn_DernierTexte() const { return vus.isEmpty() ? QString() : vus.last().texte; }

private:
    int m_Dernière = 0;
};

// Thrown in place of ending the program.
struct FinDemandée : std::runtime_error {
    int code;
    explicit FinDemandée(int c) : std::runtime_error("fin du programme"), code(c) {}
};

class LanceurTest final : public Lanceur {
public:
    QStringList documents;  // fn_OuvreDocument requests
    QStringList ouverts;  // files shown in their associated program
    int code = 42;  // answer of fn_OuvreDocument
    QString programme;  // associated program; empty = none

    int fn_OuvreDocument(const QString& chemin, const ÉchecLancement&) override {
        documents << chemin;
        return code;
    }
    QString fn_ProgrammeAssocié(const QString&) override { return programme; }
    bool fn_OuvreAvecProgramme(const QString&, const QString& chemin, const ÉchecLancement&) override {
        ouverts << chemin;
        return true;
    }
};

struct FichierMontré {
    QString chemin;
    QString titre;
    Présentation présentation;
    QString entête = {};
};

class AfficheurTest final : public AfficheurFichiers {
public:
    QList<FichierMontré> montrés;

    void Montre(const QString& chemin, const QString& titre, Présentation présentation,
                const QString& entête) override {
        montrés.append({chemin, titre, présentation, entête});
    }
    QStringList fn_Chemins() const {
        QStringList chemins;
        for (const auto& m : montrés) chemins << m.chemin;
        return chemins;
    }
};

class DialoguesTest final : public Dialogues {
public:
    QQueue<QString> réponses;  // paths in order; empty = cancelled
    QStringList titres;
    QStringList dossiers;  // the folder each dialog opened in

    QString fn_FichierÀOuvrir(QWidget*, const QString& titre, const QString& dossier, const QString&) override {
        titres << titre;
        dossiers << dossier;
        return réponses.isEmpty() ? QString() : réponses.dequeue();
    }
    QString fn_FichierÀEnregistrer(QWidget*, const QString& titre, const QString&, const QString&) override {
        titres << titre;
        return réponses.isEmpty() ? QString() : réponses.dequeue();
    }
};

// The ports every test runs with, installed by the test main.
MessagesTest& G_MessagesTest();
LanceurTest& G_LanceurTest();
DialoguesTest& G_DialoguesTest();
AfficheurTest& G_AfficheurTest();
