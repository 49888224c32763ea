/*
 * Supports the NF-e import with a recipient check, a launch number for repeated invoices and the
 * completion of the supplier's company data. The recipient question is the one step that talks to
 * the user; the others work on the given database connection or on plain text.
 */
#include "receipt/importacao/AuxiliaresImportacao.h"

#include "domain/pessoas/DAOPessoa.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

namespace zv::recebimento::importacao {

bool mesmoDestinatario(const QString& documento, const QString& cnpjLoja)
{
    // Both sides pass through the same reduction, so a punctuated CNPJ equals the same one written
    // without punctuation.
    return zv::documento::caracteres(documento) == zv::documento::caracteres(cnpjLoja);
}

bool confirmaDestinatario(const QString& documento)
{
    if (mesmoDestinatario(documento, EstadoLogin().dsCGC))
        return true;
    // A named local, so that the guard lasts until the question has been answered.
    zv::SemEnterParaTab semEnter;
    return zv::mensagens().perguntaPadrao(
        QStringLiteral("Essa nota foi emitida para outro CNPJ(destinatário). Deseja continuar mesmo assim?"), zv::Mensagens::Botao::Nao,
        QStringLiteral("Atenção"));
}

QString adicionarPontoLancamento(const QSqlDatabase& db, const QString& nota, int cdPessoa)
{
    // With one launch under 123 the answer is 123; with two, or five, it is "123." with a single
    // dot.
    const int vezes = zv::db::escalar(db,
                                      QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdPessoa = :FORNECEDOR AND dsStatus = 'C' "
                                                     "AND dsLancamento = :NOTA"),
                                      {{"FORNECEDOR", cdPessoa}, {"NOTA", nota}})
                          .toInt();
    return vezes < 2 ? nota : nota + QLatin1Char('.');
}

void CompletaRazaoSocial(const QSqlDatabase& db, int cdPessoa, const QString& razao)
{
    // Picks the column; the test for a blank value is left to completaJuridica.
    TDAOPessoa::completaJuridica(db, cdPessoa, TDAOPessoa::CampoJuridica::nmRazao, razao);
}

void CompletaInscricaoEstadual(const QSqlDatabase& db, int cdPessoa, const QString& inscricao)
{
    TDAOPessoa::completaJuridica(db, cdPessoa, TDAOPessoa::CampoJuridica::dsInscricaoEstadual, inscricao);
}

void CompletaCNPJ(const QSqlDatabase& db, int cdPessoa, const QString& cnpj)
{
    TDAOPessoa::completaJuridica(db, cdPessoa, TDAOPessoa::CampoJuridica::CGC, cnpj);
}

} // namespace zv::recebimento::importacao
