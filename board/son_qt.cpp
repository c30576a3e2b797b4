#include "board/son_qt.h"

#include "common/fichiers.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace {

bool fn_SortieAudio() { return !QMediaDevices::audioOutputs().isEmpty(); }

// Length of a PCM WAV file in milliseconds from its header; 3000 when the header is not understood.
int fn_DuréeWav(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return 3000;
    const QByteArray e = f.read(44);
    if (e.size() < 44 || !e.startsWith("RIFF") || e.mid(8, 4) != "WAVE") return 3000;
    const auto octetsParSeconde = qFromLittleEndian<quint32>(e.constData() + 28);
    if (octetsParSeconde == 0) return 3000;
    return static_cast<int>(qMin<qint64>(f.size() * 1000 / octetsParSeconde, 30000));
}

// Runs a local loop until `fini` holds or the time is up; clicks and keys wait meanwhile, as they
// would while a sound plays synchronously.
template <typename Signal, typename Objet, typename Test>
void Attends(Objet* objet, Signal signal, Test fini, int msMax) {
    if (fini()) return;
    QEventLoop boucle;
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, &boucle, &QEventLoop::quit);
    QObject::connect(objet, signal, &boucle, [&] {
        if (fini()) boucle.quit();
    });
    garde.start(msMax);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

SonQt::SonQt() = default;

SonQt::~SonQt() { qDeleteAll(m_Effets); }

QSoundEffect* SonQt::fn_Effet(const QString& chemin) {
    auto it = m_Effets.find(chemin);
    if (it != m_Effets.end()) return *it;
    auto* effet = new QSoundEffect;
    effet->setSource(QUrl::fromLocalFile(chemin));
    effet->setVolume(1.0);
    m_Effets.insert(chemin, effet);
    return effet;
}

void SonQt::Joue_Wav(const QString& chemin, bool attendre) {
    if (!fn_FichierExiste(chemin) || !fn_SortieAudio()) return;
    QSoundEffect* effet = fn_Effet(chemin);
    if (attendre)
        Attends(
            effet, &QSoundEffect::statusChanged,
            [effet] { return effet->status() == QSoundEffect::Ready || effet->status() == QSoundEffect::Error; }, 3000);
    if (effet->status() == QSoundEffect::Error) return;
    effet->stop();
    effet->play();
    if (!attendre) return;
    // Waits for the end of the play, at most the file's length and a little more: the audio system may
    // report the end late (close to a second with PulseAudio), and "le numéro" must run into the number.
    bool commencé = effet->isPlaying();
    Attends(
        effet, &QSoundEffect::playingChanged,
        [effet, &commencé] {
            if (effet->isPlaying()) commencé = true;
            return commencé && !effet->isPlaying();
        },
        fn_DuréeWav(chemin) + 150);
}

void SonQt::Joue_Mp3(const QString& chemin, int gauche, int droite) {
    if (m_Lecteur) m_Lecteur->stop();
    if (!fn_FichierExiste(chemin) || !fn_SortieAudio()) return;
    if (gauche < 0 || gauche > 100 || droite < 0 || droite > 100) return;
    if (!m_Lecteur) {
        m_Lecteur = std::make_unique<QMediaPlayer>();
        m_Sortie = std::make_unique<QAudioOutput>();
        m_Lecteur->setAudioOutput(m_Sortie.get());
    }
    // One volume for both channels: the mean of the two.
    m_Sortie->setVolume(static_cast<float>((gauche + droite) / 200.0));
    m_Lecteur->setSource(QUrl::fromLocalFile(chemin));
    m_Lecteur->play();
}

void Installe_SonQtSiAucun() {
    if (fn_SonInstallé()) return;
    // Released as the application ends, before the audio system it plays through goes away.
    auto* son = new SonQt;
    Installe_Son(son);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [son] {
        if (&G_Son() == son) Installe_Son(nullptr);
        delete son;
    });
}
