#pragma once
#include <QString>
#include <optional>

namespace zv::tef {

// Where the outside card clients exchange their files and how long the program waits for them.
// Read from Quillon.ini beside the executable, section [TEF]:
//   Ativo=S            offers the card-terminal client (TEF) in the card dialog (default N: POS only)
//   Banese=S           offers the bank's own card client (default N)
//   PastaRequisicao, PastaResposta               folders of the card-terminal client
//   PastaRequisicaoBanese, PastaRespostaBanese   folders of the bank's card client
//   EsperaResposta     seconds an answer is awaited (default 120)
// Folders not named live under the workstation folder (TEF_DIAL/Req, TEF_DIAL/Resp, Bcard/Req, Bcard/Resp).
struct Configuracao {
    QString pastaRequisicao;
    QString pastaResposta;
    QString pastaRequisicaoBanese;
    QString pastaRespostaBanese;
    bool tefAtivo = false;
    bool baneseAtivo = false;
    int esperaReconhecimentoMs = 8000;   // the client's status file after a request
    int esperaRespostaMs = 120000;       // the client's answer file
    int esperaConfirmacaoMs = 35000;     // the status file after a confirmation
    int intervaloMs = 250;               // between two looks at the folders
};

// The configuration in force: the one set by defineConfiguracao, otherwise read from Quillon.ini.
Configuracao configuracao();
// Replaces the configuration (tests, a settings screen); none reads Quillon.ini again.
void defineConfiguracao(std::optional<Configuracao> configuracao);

} // namespace zv::tef
