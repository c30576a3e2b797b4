#pragma once
// Spoken numbers and the tick of the counter, through a sound port: a real one on Qt Multimedia,
// a recording one for tests, silence when none is installed.
#include <QList>
#include <QString>

class Son {
public:
    virtual ~Son() = default;
    // Plays a WAV file; with `attendre`, returns only when it has ended. A missing file or no audio
    // device is silence.
    virtual void Joue_Wav(const QString& chemin, bool attendre) = 0;
    // Stops the MP3 still playing, then starts this one in the background (volumes 0 to 100).
    virtual void Joue_Mp3(const QString& chemin, int gauche, int droite) = 0;
};

// The port is not owned; nullptr puts silence back.
void Installe_Son(Son* son);
bool fn_SonInstallé();
Son& G_Son();

// What a recording port heard.
struct SonJoué {
    enum class Mode { Attendu, SansAttendre, Mp3 };
    QString fichier;  // file name without its folder
    Mode mode;
    int gauche = 0;
    int droite = 0;
    friend bool operator==(const SonJoué&, const SonJoué&) = default;
};

class SonEnregistré final : public Son {
public:
    QList<SonJoué> joués;
    void Joue_Wav(const QString& chemin, bool attendre) override;
    void Joue_Mp3(const QString& chemin, int gauche, int droite) override;
};

// "le numéro" then the number, from the WAV files of the sounds folder; files that are missing are
// skipped. Returns when the announcement has ended.
void Annonce_Numéro(int n);
// The MP3 announcement of a number, in the background.
void Joue_Mp3(const QString& chemin, int gauche, int droite);
// The announcement of the board for the first two characters of its last-numbers line.
void Annonce(const QString& numéro, bool mp3);
// The tick of the counter's scrolling.
void Joue_Tic(bool attendre);
