/*
 * Moves one document to another debtor, creditor or card inside a single database transaction.
 * Each change first claims the document through reclama, then rewrites the rows that hang on its
 * key, records an event row and commits through confirma, which hands back the new stamp. A false
 * answer means the document was not found and the claim was undone; a thrown CopiaDesatualizada
 * means it changed after it was loaded. The receivable debtor change reaches furthest, since
 * composite products, slips, the consumer invoice and the quote follow the person.
 */
#include "receivables/altera/AlteracaoDevedor.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/documentos/DAOLancto.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "sales/gravacao/DAOIteComposicao.h"

namespace zv::contas {

QString mensagemDocumentoNaoEncontrado()
{
    return QStringLiteral("O lançamento não foi encontrado para o devedor/credor atual. Nada foi alterado!");
}

QString mensagemDocumentoAlterado()
{
    return QStringLiteral("O lançamento foi alterado ou cancelado em outra estação depois de carregado. Nada foi alterado: "
                          "carregue o lançamento de novo.");
}

namespace {

// The claim, each change's first write: the document as the screen loaded it. None when it is no
// longer there under its key; CopiaDesatualizada when it changed or was cancelled since.
std::optional<qint64> reclama(const QSqlDatabase& db, const DocumentoAlteracao& d)
{
    const TChaveDocumento chave = d.documento.value_or(d.chave);
    const std::optional<qint64> nova = TDAOLancto::reclamaCopia(db, chave, d.versao);
    // A missing stamp has two causes. If the row is still there under its key, the copy is stale
    // and the throw leaves the change before its commit; if it is gone, the empty result lets the
    // caller answer false.
    if (!nova && TDAOContas::existeLancto(db, chave))
        throw TDAOLancto::CopiaDesatualizada(mensagemDocumentoAlterado());
    return nova;
}

// The commit of a change, with the new stamp handed back.
void confirma(zv::db::Transacao& t, qint64 nova, std::optional<qint64>* versaoNova)
{
    // The caller's stamp is assigned only once the commit has returned, so a commit that throws
    // leaves it untouched.
    t.confirma();
    if (versaoNova)
        *versaoNova = nova;
}

void registraAlteracao(const QSqlDatabase& db, const QString& texto, const DocumentoAlteracao& d, const QString& opcao)
{
    LogEventos::nomeiaDocumento(
        db, QStringLiteral("a alteração do lançamento ") + d.chave.dsLancamento,
        LogEventos::registra(texto, d.chave.dsLancamento, {}, d.valor, EstadoLogin().codigoUsuario(), opcao, {}, db));
}

} // namespace

QString serPessoa(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :PESSOA"), {{"PESSOA", cdPessoa}})
        .toString()
        .trimmed();
}

bool alteraCredor(const QSqlDatabase& db, const DocumentoAlteracao& d, int novoCredor, std::optional<qint64>* versaoNova)
{
    zv::db::Transacao t(db);
    const std::optional<qint64> nova = reclama(db, d);
    // The short circuit keeps mudaPessoa from running without a claim. When it moves no row,
    // desfaz also takes back the stamp the claim has just written.
    if (!nova || TDAOContas::mudaPessoa(db, d.chave, novoCredor) == 0) {
        t.desfaz();
        return false;
    }
    registraAlteracao(db, QStringLiteral("Alt. Credor do contas a pagar Cod: %1").arg(novoCredor), d, QStringLiteral("4"));
    confirma(t, *nova, versaoNova);
    return true;
}

bool alteraCartaoPagar(const QSqlDatabase& db, const DocumentoAlteracao& d, int cartaoAtual, int novoCartao,
                       std::optional<qint64>* versaoNova)
{
    zv::db::Transacao t(db);
    const std::optional<qint64> nova = reclama(db, d);
    if (!nova || TDAOContas::mudaConvenio(db, d.chave, cartaoAtual, novoCartao, d.emissao) == 0) {
        t.desfaz();
        return false;
    }
    registraAlteracao(db, QStringLiteral("Alt. Credor do contas a pagar Cod: %1").arg(novoCartao), d, QStringLiteral("4"));
    confirma(t, *nova, versaoNova);
    return true;
}

bool alteraDevedor(const QSqlDatabase& db, const DocumentoAlteracao& d, int novoDevedor, std::optional<qint64>* versaoNova)
{
    zv::db::Transacao t(db);
    const std::optional<qint64> nova = reclama(db, d);
    if (!nova || TDAOContas::mudaPessoa(db, d.chave, novoDevedor) == 0) {
        t.desfaz();
        return false;
    }
    // The composite products sold follow their launch, as its items do; so do its issued slips.
    zv::vendas::TDAOIteComposicao::mudaPessoa(db, d.chave, novoDevedor);
    // Slips are looked up by the old person, still held in d.chave because the key struct is not
    // updated as the rows move.
    TDAOBoleto::mudaPessoa(db, d.chave.dsLancamento, d.chave.cdPessoa, novoDevedor);
    if (d.chave.dsStatus == QLatin1String("F")) {
        // This lookup uses novoDevedor: mudaPessoa above has already moved the document, so it is
        // no longer found under the old person. The linked sale itself still is, hence
        // d.chave.cdPessoa in the next call.
        const QString venda = TDAOContas::lanctoVinculado(db, {d.chave.dsLancamento, novoDevedor, d.chave.dsStatus});
        if (!venda.isEmpty() && TDAOContas::mudaPessoaNotaConsumidor(db, venda, d.chave.cdPessoa, novoDevedor) > 0)
            zv::vendas::TDAOIteComposicao::mudaPessoa(db, {venda, d.chave.cdPessoa, QStringLiteral("E")}, novoDevedor);
    }
    bool numero = false;
    const int nrOrcamento = d.chave.dsLancamento.toInt(&numero);
    // With a linked document on the list row, the launch number doubles as the quote number,
    // provided it is numeric: "1234" gives quote 1234, while "12A" leaves numero false and skips
    // the step.
    if (!d.lanctoVinculado.trimmed().isEmpty() && numero)
        TDAOContas::mudaClienteOrcamento(db, nrOrcamento, d.chave.cdPessoa, novoDevedor);
    const QVariant orcamento = TDAOContas::orcamentoDaVenda(db, d.chave.dsLancamento);
    if (!orcamento.isNull())
        TDAOContas::mudaClienteOrcamento(db, orcamento.toInt(), {}, novoDevedor);
    registraAlteracao(db, QStringLiteral("Alt. Devedor do contas a receber Cod: %1").arg(novoDevedor), d, QStringLiteral("3"));
    confirma(t, *nova, versaoNova);
    return true;
}

bool alteraCartaoReceber(const QSqlDatabase& db, const DocumentoAlteracao& d, int cartaoAtual, int novoCartao,
                         std::optional<qint64>* versaoNova)
{
    zv::db::Transacao t(db);
    const std::optional<qint64> nova = reclama(db, d);
    // The card change is matched by the current card and the issue date as well as the key; zero
    // rows moved means the document is no longer under that card, and the claim is undone.
    if (!nova || TDAOContas::mudaConvenio(db, d.chave, cartaoAtual, novoCartao, d.emissao) == 0) {
        t.desfaz();
        return false;
    }
    registraAlteracao(db, QStringLiteral("Alt. Cartão no contas a receber Cod: %1").arg(novoCartao), d, QStringLiteral("3"));
    confirma(t, *nova, versaoNova);
    return true;
}

} // namespace zv::contas
