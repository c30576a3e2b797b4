#pragma once
// Authenticity of the update archives: a detached signature NAME.minisig beside each archive, in the
// formats of the standard minisign tool (Ed25519; "Ed" signs the file itself, "ED" its BLAKE2b-512
// hash), checked against the publisher's public key, with the global signature of the trusted comment.
#include <QString>

enum class ÉtatSignature {
    Valide,
    CléIllisible,  // the public key of the settings is missing or malformed
    SignatureAbsente,  // no NAME.minisig beside the archive
    SignatureIllisible,  // not a minisign signature file
    AutreClé,  // signed with another key than the publisher's
    Invalide,  // the archive is not the one that was signed
    CommentaireAltéré,  // the trusted comment was changed after signing
    AutreArchive,  // the trusted comment does not name this archive alone: signed for another file
    ArchiveIllisible,
    AncienneFormeTropGrosse,  // the legacy form reads the whole archive into memory: refused past a size
};

// The legacy form ("Ed", minisign -l) is checked on the whole archive held in memory: past this size
// only the hashed form is accepted.
inline constexpr qint64 k_TailleMaxAncienneForme = 512LL * 1024 * 1024;

struct VérificationSignature {
    ÉtatSignature état = ÉtatSignature::Invalide;
    QString commentaire;  // the trusted comment, when the signature is valid
};

// Checks `archive` against `archive` + ".minisig" and the public key (the base64 line of a minisign
// public key file). The trusted comment, signed with the file, must name the archive ("file:" and its
// file name, as minisign writes it), so that an old archive cannot come back under a newer name.
VérificationSignature fn_VérifieSignature(const QString& archive, const QString& cléPublique);
// True when the text is the base64 line of a minisign public key.
bool fn_CléPubliqueLisible(const QString& cléPublique);
// True when exactly one of the trusted comment's fields (separated by tabs) begins with "file:", and
// what follows is the whole of `nom`.
bool fn_CommentaireNommeArchive(const QString& commentaire, const QString& nom);
// The French reason of a refusal, for the history.
QString fn_TexteÉtatSignature(ÉtatSignature état);
