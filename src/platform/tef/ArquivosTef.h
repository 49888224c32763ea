#pragma once
#include <QString>
#include <QStringList>

namespace zv::tef {

// The file names of one exchange protocol: the request is written under `temporario` and renamed to
// `requisicao`, so the client never reads half a request; the client acknowledges with `status` and
// answers with `resposta`, both in the answer folder.
struct Protocolo {
    QString temporario;
    QString requisicao;
    QString status;
    QString resposta;
};

// The card-terminal client: IntPos.TMP → IntPos.001, IntPos.STS, IntPos.001.
Protocolo protocoloIntPos();
// The bank's own card client: pergunta.txt, status.txt, resposta.txt.
Protocolo protocoloBanese();

// Writes the lines (Windows-1252, each ended by CR LF when `fimDeLinha`) under the temporary name and
// renames the file to the request name, replacing an earlier one. Throws zv::Erro when the folder
// cannot be written.
void escreveRequisicao(const QString& pasta, const Protocolo& protocolo, const QStringList& linhas,
                       bool fimDeLinha = true);
// The lines of a file read as Windows-1252 (CR LF or LF); empty when it cannot be read.
QStringList leLinhas(const QString& caminho);
// Deletes every file (not the folders) of a folder.
void esvaziaPasta(const QString& pasta);
// Deletes the named files of a folder; missing ones are skipped.
void apaga(const QString& pasta, const QStringList& nomes);

// Keeps an answer file as "Resposta.N" in `pasta`: N is `numero`, or the next free number when
// that name is taken. Answers the new path; throws zv::Erro when the file cannot be moved.
QString guardaResposta(const QString& caminhoResposta, const QString& pasta, int numero);

// The field number of an exchange line: its first three characters as an integer, -1 when they are
// not a number.
int numeroCampo(const QString& linha);
// The field's sub-index: characters 5–7 as an integer, -1 when not a number.
int subIndiceCampo(const QString& linha);
// `tamanho` characters of the value, from character 11 (after "NNN-NNN = ").
QString valorCampo(const QString& linha, int tamanho);
// The identification (field 001-000) of an answer; empty when it has none.
QString identificacaoDe(const QStringList& linhas);

} // namespace zv::tef
