#include "receivables/receber/DocumentoReceber.h"

#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAOVenda.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::receber {

using namespace zv::contas;

QString mensagemParcelasAmortizadas()
{
    return QStringLiteral("Não será possivel alterar a quantidade de parcelas porque pelo menos uma parcela tem um valor "
                          "amortizado total ou parcial.");
}

QList<TParcelaConta> parcelasDaGrade(const QList<LinhaParcela>& linhas, bool alteracao, const QDate& hoje)
{
    QList<TParcelaConta> r;
    for (const LinhaParcela& l : linhas) {
        auto cel = [&](int c) { return c < l.size() ? l[c] : QString(); };
        TParcelaConta p;
        p.nrParcela = cel(cParcela).toInt();
        p.dsDocumento = QString(cel(cDocumento)).remove(QLatin1Char(' '));
        p.vlValor = valorCelula(cel(cValor)).arredondaFormatado(2);
        p.vlAcrescimo = valorCelula(cel(cAcrescimo)).arredondaFormatado(2);
        p.vlDesconto = valorCelula(cel(cDesconto)).arredondaFormatado(2);
        p.vlAmortizado = valorCelula(cel(cAmortizado)).arredondaFormatado(2);
        p.dtVencimento = dataCelula(cel(cVencimento));
        p.dsObservacao = cel(cObservacao).left(200);
        if (alteracao && p.vlValor + p.vlAcrescimo == p.vlAmortizado + p.vlDesconto) {
            const QDate pago = dataCelula(cel(cPagamento));
            p.dtPagamento = pago.isValid() ? pago : hoje;
        }
        r << p;
    }
    return r;
}

namespace {

int usuario()
{
    return EstadoLogin().codigoUsuario();
}

// The document's amounts before its transaction: the header's value above zero, each instalment
// above zero with no negative increase, discount or amount received, and the instalments adding up
// to the document's total (value + increase - discount) within the cent the screen allows, or to
// the value itself when the clerk confirmed the instalments' sum as the new value.
void confereDocumento(const TCabecalhoConta& c, const QList<TParcelaConta>& parcelas)
{
    zv::exigeTexto(c.chave.dsLancamento, QStringLiteral("Lançamento"), 12);
    zv::exigeTexto(c.dsModelo, QStringLiteral("Modelo"), 2);
    zv::exigeTexto(c.dsCFOP, QStringLiteral("CFOP"), 4);
    zv::exigeDinheiro(c.vlValor, QStringLiteral("Valor"), zv::Sinal::Positivo);
    zv::exigeDinheiro(c.vlAcrescimo, QStringLiteral("Acréscimo"));
    zv::exigeDinheiro(c.vlDesconto, QStringLiteral("Desconto"));
    zv::Currency soma;
    for (const TParcelaConta& p : parcelas) {
        const QString parcela = QStringLiteral(" da parcela %1").arg(p.nrParcela);
        zv::exigeTexto(p.dsDocumento, QStringLiteral("Documento") + parcela, 15);
        zv::exigeDinheiro(p.vlValor, QStringLiteral("Valor") + parcela, zv::Sinal::Positivo);
        zv::exigeDinheiro(p.vlAcrescimo, QStringLiteral("Acréscimo") + parcela);
        zv::exigeDinheiro(p.vlDesconto, QStringLiteral("Desconto") + parcela);
        zv::exigeDinheiro(p.vlAmortizado, QStringLiteral("Amortizado") + parcela);
        soma += p.vlValor;
    }
    const zv::Currency total = c.vlValor + c.vlAcrescimo - c.vlDesconto;
    if (soma != c.vlValor)
        zv::exigeSoma(soma, total, QStringLiteral("Parcelas"), QStringLiteral("Valor do lançamento"),
                      zv::Currency::deTexto(QStringLiteral("0,01")));
}

} // namespace

void salvaNovo(const QSqlDatabase& db, const DocumentoReceber& d)
{
    const QList<TParcelaConta> parcelas = parcelasDaGrade(d.linhas, false, {});
    confereDocumento(d.cabecalho, parcelas);
    zv::db::Transacao t(db);
    TDAOContas::insereLancto(db, d.cabecalho);
    for (TParcelaConta p : parcelas) {
        p.vlAmortizado = {};
        TDAOContas::insereParcela(db, d.cabecalho.chave, p);
    }
    LogEventos::nomeiaDocumento(db, QStringLiteral("o lançamento ") + d.cabecalho.chave.dsLancamento,
                                LogEventos::registra(QStringLiteral("Inclusão de contas a receber. Cod: ") + d.codigoDevedor,
                                                     d.cabecalho.chave.dsLancamento, {}, d.cabecalho.vlValor, usuario(),
                                                     QStringLiteral("3"), TDAOContas::xmlParcelas(db, d.cabecalho.chave), db));
    t.confirma();
}

QString mensagemDocumentoDesatualizado(const QString& dsLancamento)
{
    return QStringLiteral("O lançamento %1 foi alterado, cancelado, excluído ou passado a outro devedor em outra estação "
                          "depois de carregado. Nada foi alterado: carregue o lançamento de novo.")
        .arg(dsLancamento);
}

QString mensagemRecebidoDigitado(int nrParcela, zv::Currency digitado, zv::Currency carregado)
{
    return QStringLiteral("O valor recebido da parcela %1 (R$ %2) não pode ser digitado aqui: ela tem R$ %3 recebido, que só a "
                          "baixa ou o cancelamento do recebimento alteram. Nada foi alterado.")
        .arg(nrParcela)
        .arg(digitado.formata(2), carregado.formata(2));
}

QMap<int, zv::Currency> recebidoDasLinhas(const QList<LinhaParcela>& linhas)
{
    QMap<int, zv::Currency> r;
    for (const LinhaParcela& l : linhas) {
        bool ok = false;
        const int n = (cParcela < l.size() ? l[cParcela] : QString()).trimmed().toInt(&ok);
        if (ok)
            r.insert(n, valorCelulaOuZero(cAmortizado < l.size() ? l[cAmortizado] : QString()).arredondaFormatado(2));
    }
    return r;
}

QString mensagemParcelaDesatualizada(int nrParcela)
{
    return QStringLiteral("A parcela %1 foi baixada ou alterada em outra estação depois de carregada. "
                          "Nada foi alterado: carregue o lançamento de novo.")
        .arg(nrParcela);
}

QString salvaAlteracao(const QSqlDatabase& db, const DocumentoReceber& d, int qtdAnterior, const QDate& hoje, bool regrava)
{
    const TChaveDocumento& chave = d.cabecalho.chave;
    const QList<TParcelaConta> parcelas = parcelasDaGrade(d.linhas, true, hoje);
    const int quantidade = int(parcelas.size());
    confereDocumento(d.cabecalho, parcelas);
    for (const TParcelaConta& p : parcelas) {
        const auto carregado = d.recebidoCarregado.constFind(p.nrParcela);
        if (p.nrParcela <= qtdAnterior && carregado != d.recebidoCarregado.cend() && *carregado != p.vlAmortizado)
            throw zv::Erro(mensagemRecebidoDigitado(p.nrParcela, p.vlAmortizado, *carregado));
    }
    zv::db::Transacao t(db);
    // The claim, the first write: the document as loaded, still standing under its debtor, not
    // cancelled and of the stamp read with it (TDAOLancto::reclamaCopia, under the document's lock):
    // another change, an order reformulation, interest or a goods entry saved again since is seen
    // here. What follows is read after it, so a settlement or a renegotiation since the document
    // was loaded is seen too and refuses the copy on screen.
    if (!TDAOLancto::reclamaCopia(db, chave, d.versao))
        throw zv::Erro(mensagemDocumentoDesatualizado(chave.dsLancamento));
    if (quantidade < qtdAnterior && TDAOContas::temAmortizadaAcima(db, chave, quantidade)) {
        t.desfaz();
        return mensagemParcelasAmortizadas();
    }
    TDAOContas::alteraLancto(db, d.cabecalho);
    // An instalment the copy on screen loaded, rewritten only while it holds what was loaded.
    const auto exige = [&](bool ok, int nrParcela) {
        if (!ok)
            throw zv::Erro(mensagemParcelaDesatualizada(nrParcela));
    };
    if (regrava) {
        TDAOContas::apagaAbertasAcima(db, chave, quantidade);
        for (int i = 0; i < parcelas.size(); ++i) {
            const LinhaParcela& l = d.linhas[i];
            TParcelaConta p = parcelas[i];
            const bool carregada = p.nrParcela <= qtdAnterior;
            if (!celulaDataVazia(l.size() > cPagamento ? l[cPagamento] : QString())) {
                p.dtPagamento = dataCelula(l[cPagamento]);
                exige(TDAOContas::alteraParcelaQuitada(db, chave, p) == 1, p.nrParcela);
            } else {
                const int apagadas = TDAOContas::apagaParcelaAberta(db, chave, p.nrParcela, p.vlAmortizado);
                exige(apagadas == (carregada ? 1 : 0), p.nrParcela);
                p.dtPagamento = {};
                TDAOContas::insereParcela(db, chave, p);
            }
        }
        LogEventos::nomeiaDocumento(db, QStringLiteral("a alteração do lançamento ") + chave.dsLancamento,
                                    LogEventos::registra(QStringLiteral("Alteração de contas a receber. Cod: ") + d.codigoDevedor,
                                                         chave.dsLancamento, {}, d.cabecalho.vlValor, usuario(),
                                                         QStringLiteral("3"), TDAOContas::xmlParcelas(db, chave), db));
        t.confirma();
        return {};
    }
    if (quantidade < qtdAnterior) {
        TDAOContas::apagaParcelasAcima(db, chave, quantidade);
        LogEventos::registra(QStringLiteral("Alterado a qtd de parcela no contas a receber. Cod: ") + d.codigoDevedor,
                             chave.dsLancamento, {}, d.cabecalho.vlValor, usuario(), QStringLiteral("3"), {}, db);
    }
    for (const TParcelaConta& p : parcelas) {
        if (p.nrParcela <= qtdAnterior) {
            exige(TDAOContas::alteraParcelaSemBaixaNova(db, chave, p, p.vlAmortizado) == 1, p.nrParcela);
        } else {
            TParcelaConta nova = p;
            nova.vlAmortizado = {};
            nova.dtPagamento = {};
            TDAOContas::insereParcela(db, chave, nova);
        }
    }
    LogEventos::nomeiaDocumento(db, QStringLiteral("a alteração do lançamento ") + chave.dsLancamento,
                                LogEventos::registra(QStringLiteral("Alteração de contas a receber. Cod: ") + d.codigoDevedor,
                                                     chave.dsLancamento, {}, d.cabecalho.vlValor, usuario(), QStringLiteral("3"),
                                                     TDAOContas::xmlParcelas(db, chave), db));
    t.confirma();
    return {};
}

bool excluiDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& codigoDevedor, zv::Currency valor)
{
    zv::db::Transacao t(db);
    // The document's lock first, then each settlement's credit: the settlements its cash rows name
    // lose those rows with it, and give back what they spent of the person's credit.
    TDAOLancto::trava(db, chave);
    // A settlement that also paid another document's instalments is never split.
    const QString recusa = TDAOBaixaParcela::recusaBaixasDeOutros(db, chave);
    if (!recusa.isEmpty())
        throw zv::Erro(recusa);
    for (int r : TDAOVendaEstorno::recibos(db, chave))
        if (const std::optional<TDAOBaixaParcela::CreditoDaBaixa> credito = TDAOBaixaParcela::creditoDaBaixa(db, r))
            TDAOBaixaParcela::devolveCreditoDaBaixa(db, *credito);
    if (TDAOContas::apagaDocumento(db, chave) == 0) {
        t.desfaz();
        return false;
    }
    LogEventos::nomeiaDocumento(db, QStringLiteral("a exclusão do lançamento ") + chave.dsLancamento,
                                LogEventos::registra(QStringLiteral("Exclusão de contas a receber. Cod: ") + codigoDevedor,
                                                     chave.dsLancamento, {}, valor, usuario(), QStringLiteral("3"), {}, db));
    t.confirma();
    return true;
}

QString mensagemParcelasPagas(const QString& dsLancamento, const QList<TDAOParcela::Paga>& pagas)
{
    QStringList linhas;
    for (const TDAOParcela::Paga& p : pagas) {
        QStringList recibos;
        for (int r : p.recibos)
            recibos << QString::number(r);
        linhas << QStringLiteral("Parcela %1 (documento %2, vencimento %3, R$ %4)%5")
                      .arg(p.nrParcela)
                      .arg(p.dsDocumento.trimmed(), p.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")), p.vlValor.formata(2),
                           recibos.isEmpty() ? QStringLiteral(": amortizada")
                                             : QStringLiteral(": recebida pelo recibo %1").arg(recibos.join(QStringLiteral(", "))));
    }
    return QStringLiteral("As parcelas do lançamento %1 não foram excluídas: há parcelas com recebimento.\r%2\r"
                          "Cancele antes o recebimento em Movimentação > Cancelamento, tipo \"Recebimento de Contas\", pelo "
                          "número do recibo. Nada foi excluído.")
        .arg(dsLancamento.trimmed(), linhas.join(QStringLiteral("\r")));
}

void excluiParcelas(const QSqlDatabase& db, const TChaveDocumento& chave, std::optional<qint64> versao,
                    const QString& codigoDevedor, zv::Currency valor)
{
    zv::db::Transacao t(db);
    // The claim of the copy loaded first (the document before its rows, as every writer of
    // instalments takes them), then its instalments locked and read as they stand: one received
    // since the document was saved (a settlement here or at another station) would leave its
    // receipt and cash rows naming nothing, and is named before the stale copy is.
    const std::optional<qint64> reclamada = TDAOLancto::reclamaCopia(db, chave, versao);
    TDAOParcela::travaDoDocumento(db, chave);
    const QList<TDAOParcela::Paga> pagas = TDAOParcela::pagasDepoisDaGravacao(db, chave);
    if (!pagas.isEmpty())
        throw zv::Erro(mensagemParcelasPagas(chave.dsLancamento, pagas));
    if (!reclamada)
        throw zv::Erro(mensagemDocumentoDesatualizado(chave.dsLancamento));
    TDAOContas::apagaParcelas(db, chave);
    LogEventos::nomeiaDocumento(
        db, QStringLiteral("a exclusão das parcelas do lançamento ") + chave.dsLancamento,
        LogEventos::registra(QStringLiteral("Exclusão parcelas de contas a receber. Cod: ") + codigoDevedor, chave.dsLancamento,
                             {}, valor, usuario(), QStringLiteral("3"), {}, db));
    t.confirma();
}

QString operadoresParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento)
{
    // The receipts that paid this instalment: a line of it (its launch and document) in a receipt
    // of its person, whose cash rows name the operators; a launch number and document text
    // another person's documents share are not this instalment.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT DISTINCT C.cdPessoa_1, P.nmPessoa FROM Caixa C INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa_1"
        " WHERE C.dsCaixa = 'Recebimento de Contas' AND EXISTS (SELECT 1 FROM IteRecibo I"
        " LEFT JOIN Recibo R ON R.nrRecibo = I.nrRecibo WHERE I.nrRecibo = C.nrRecibo AND I.dsLancamento = :LANCAMENTO"
        " AND I.dsDocumento = :DOCUMENTO AND (R.cdPessoa = :PESSOA OR C.cdPessoa = :PESSOA_CAIXA))"
        " ORDER BY C.cdPessoa_1 NULLS FIRST"));
    q.executa({{"LANCAMENTO", chave.dsLancamento}, {"DOCUMENTO", dsDocumento}, {"PESSOA", chave.cdPessoa},
                {"PESSOA_CAIXA", chave.cdPessoa}});
    QStringList nomes;
    while (q.proxima())
        nomes << q.valor(0).toString() + QLatin1Char(' ') + q.valor(1).toString();
    return nomes.join(QStringLiteral(", "));
}

} // namespace zv::receber
