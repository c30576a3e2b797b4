#pragma once
// The sound port on Qt Multimedia: QSoundEffect for WAV files, QMediaPlayer for MP3 files.
#include "board/son.h"

#include <QHash>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

class SonQt final : public Son {
public:
    SonQt();
    ~SonQt() override;
    void Joue_Wav(const QString& chemin, bool attendre) override;
    void Joue_Mp3(const QString& chemin, int gauche, int droite) override;

private:
    QSoundEffect* fn_Effet(const QString& chemin);
    QHash<QString, QSoundEffect*> m_Effets;
    std::unique_ptr<QMediaPlayer> m_Lecteur;
    std::unique_ptr<QAudioOutput> m_Sortie;
};

// Installs the Qt sound port once for the process, unless another port was installed.
void Installe_SonQtSiAucun();
