// Goods-receipt persistence, the money side: the informational cash row of a receipt saved without
// payment, the customer credit of a return, and the installments, receipt, cash rows and bank
// movement of a receipt saved with its payment part.
#include "domain/entrada/DAOEntrada.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOLancto.h"

#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/DAOEntradaComum.h"

using zv::db::Consulta;
using zv::dominio::conexao;
using namespace zv::dominio::entrada;

namespace {

// The turn is a number; a text that is not one is stored as none.
QVariant turno(const QString& v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// The money paid at once: cash, cheques at sight, supplier credit and deposit/PIX.
zv::Currency imediato(const TFinanceiro& f) { return f.vlDinheiro() + f.vlChequeVista() + f.vlCredito() + f.vlPix(); }

const TFinanceiro& financeiroExigido(const TEntrada& nota)
{
    const TFinanceiro* f = financeiro(nota);
    if (!f)
        throw zv::Erro(QStringLiteral("Entrada sem dados financeiros."));
    return *f;
}

} // namespace

bool TDAOEntrada::salvarCaixaSemFinanceiro(const TEntrada& nota, int operador, const QString& turnoAtual)
{
    const QSqlDatabase db = conexao();
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    const int kind = nota.tpNaturezaOp();
    // A row outside the cash totals ("N"): the receipt's total, for the record.
    zv::dominio::grava(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, vlValor, "
                                      "dsDeb_Cred, dsExtenso, dsCaixa, cdTurno) VALUES (:dsLancamento, :cdPessoa, :DTE, :dsStatus, "
                                      ":OPER, :DT, :TOT, 'N', :dsExtenso, :TIPO, :TURNO)"),
                       {{"dsLancamento", nota.nrNota()},
                        {"cdPessoa", cdPessoa(nota)},
                        {"DTE", QDateTime(hoje, QTime(0, 0))},
                        {"dsStatus", letraStatus(kind)},
                        {"OPER", operador},
                        {"DT", hoje},
                        {"TOT", nota.vlTotal().paraVariant()},
                        {"dsExtenso", kind == 2 ? QStringLiteral("Dinheiro") : QStringLiteral("Não")},
                        {"TIPO", categoriaCaixa(kind)},
                        {"TURNO", turno(turnoAtual)}});
    return true;
}

bool TDAOEntrada::salvarCredito(const TEntrada& nota)
{
    const QSqlDatabase db = conexao();
    const int pessoa = cdPessoa(nota);
    const QDate recebimento = nota.dtRecebimento().date();
    const auto& endereco = nota.Pessoa()->endereco();
    static const QStringList colunas = {
        QStringLiteral("cdTipo"),          QStringLiteral("dtEmissao"),   QStringLiteral("Dt_Efefiva_E_S"),
        QStringLiteral("nrParcelas"),      QStringLiteral("vlValor"),     QStringLiteral("dsUf"),
        QStringLiteral("vlDesconto"),      QStringLiteral("vlAcrescimo"), QStringLiteral("dsCFOP"),
        QStringLiteral("nrBaseCalculoIcms"), QStringLiteral("nrValorIcms"), QStringLiteral("nrBaseIcmsSub"),
        QStringLiteral("nrIcmsSub"),       QStringLiteral("nrAliquotaIcms"), QStringLiteral("vlFrete"),
        QStringLiteral("nrFrete"),         QStringLiteral("vlvalorProd"), QStringLiteral("CFOP_Estendido"),
        QStringLiteral("AIDF"),            QStringLiteral("dsSerie"),     QStringLiteral("vlIpi_Nota"),
        QStringLiteral("vlDesPAcessorias"), QStringLiteral("Codigo_Municipio"), QStringLiteral("cdComissao"),
        QStringLiteral("vlComissao"),      QStringLiteral("dsFlag")};
    // The credit is a "Y" launch with one open installment: its open balance is the person's credit.
    TLinhaLancto l = TDAOLancto::comChave({nota.nrNota(), pessoa, QStringLiteral("Y")});
    l.cdTipo = 2;
    l.dtEmissao = l.Dt_Efefiva_E_S = recebimento;
    l.nrParcelas = 1;
    l.vlValor = l.vlvalorProd = nota.vlTotal();
    if (endereco)
        l.dsUf = endereco->dsUF();
    l.vlDesconto = l.vlAcrescimo = l.nrBaseCalculoIcms = l.nrValorIcms = l.nrBaseIcmsSub = l.nrIcmsSub = l.vlFrete =
        l.vlIpi_Nota = l.vlDesPAcessorias = l.vlComissao = zv::Currency();
    l.nrAliquotaIcms = 0.0;
    l.nrFrete = QStringLiteral("0");
    l.CFOP_Estendido = l.dsSerie = QString(QLatin1String(""));
    if (nota.tpNaturezaOp() == 2)
        l.AIDF = QStringLiteral("0.00");
    l.cdComissao = nota.codigoExtornoComissao();
    l.dsFlag = QStringLiteral("0");
    zv::db::Transacao t(db);
    TDAOLancto::insere(db, l, colunas);
    zv::db::executa(db, QStringLiteral(
        "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, vlAmortizado, "
        "dtPagamento, vlAcrescimo, vlDesconto, dsObservacao) VALUES (:LANCTO, :CDPESSOA, 'Y', 1, :DOC, :VALOR, :VENC, 0, NULL, "
        "0, 0, :OBS)"),
        {{"LANCTO", nota.nrNota()},
         {"CDPESSOA", pessoa},
         {"DOC", nota.nrNota().trimmed() + QStringLiteral("-C")},
         {"VALOR", nota.vlTotal().paraVariant()},
         {"VENC", recebimento},
         {"OBS", QStringLiteral("Crédito")}});
    t.confirma();
    return true;
}

bool TDAOEntrada::salvarFinanceiro(const TEntrada& nota, int operador, const QString& turnoAtual, const QDate& dtCaixa,
                                   const QString& conta)
{
    const TFinanceiro& f = financeiroExigido(nota);
    const int kind = nota.tpNaturezaOp();
    const int opcao = nota.opcaoFinanceiro();
    zv::db::Transacao t(conexao());
    // Installments only for a purchase, an order and other entries.
    if (kind == 0 || kind == 1 || kind == 3)
        for (const TParcela& p : f.Parcelas())
            salvarParcela(nota, p);
    QString recibo;
    if (!imediato(f).ehZero() || opcao == 3)
        recibo = salvarRecibo(nota);
    salvarCaixa(nota, operador, f.vlDinheiro(), QStringLiteral("Dinheiro"), recibo, turnoAtual, dtCaixa);
    salvarCaixa(nota, operador, f.vlCredito(), QStringLiteral("Credito"), recibo, turnoAtual, dtCaixa);
    salvarCaixa(nota, operador, f.vlChequeVista(), QStringLiteral("Ch a Vista"), recibo, turnoAtual, dtCaixa);
    salvarCaixa(nota, operador, f.vlPix(), QStringLiteral("Depóst Bancário"), recibo, turnoAtual, dtCaixa);
    if (!conta.isEmpty())
        salvarMovimentacaoBancaria(nota, recibo, conta, dtCaixa, f.vlPix());
    if (opcao == 2)
        salvarCaixa(nota, operador, f.vlChequePrazo(), QStringLiteral("Cartão"), recibo, turnoAtual, dtCaixa);
    else if (opcao == 3)
        salvarCaixa(nota, operador, f.vlChequePrazo(), QStringLiteral("Ch a Prazo"), recibo, turnoAtual, dtCaixa);
    else if (opcao == 4 || opcao == 5)
        salvarCaixa(nota, operador, f.vlChequePrazo(), QStringLiteral("Compra Prazo"), QString(), turnoAtual, dtCaixa);
    t.confirma();
    return true;
}

bool TDAOEntrada::salvarParcela(const TEntrada& nota, const TParcela& parcela)
{
    const TFinanceiro& f = financeiroExigido(nota);
    bool ok = false;
    const int numero = parcela.parcela().trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Número de parcela inválido: %1").arg(parcela.parcela()));
    // Paid at once: the first installment when something was paid at sight, and every installment
    // of post-dated cheques; the others stay open.
    const bool paga = (!imediato(f).ehZero() && numero == 1) || nota.opcaoFinanceiro() == 3;
    zv::dominio::grava(QStringLiteral(
        "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, vlAmortizado, "
        "dtPagamento, vlAcrescimo, vlDesconto, dsObservacao) VALUES (:dsLancamento, :cdPessoa, :dsStatus, :nrParcelas, "
        ":dsDocumento, :vlValor, :dtVencimento, :vlAmortizado, :dtPagamento, 0, 0, :dsObservacao)"),
        {{"dsLancamento", parcela.lancamento()},
         {"cdPessoa", parcela.pessoa() ? parcela.pessoa()->codigo() : cdPessoa(nota)},
         {"dsStatus", letraStatus(nota.tpNaturezaOp())},
         {"nrParcelas", numero},
         {"dsDocumento", parcela.documento()},
         {"vlValor", parcela.valor().paraVariant()},
         {"dtVencimento", parcela.vencimento()},
         {"vlAmortizado", (paga ? parcela.valor() : zv::Currency()).paraVariant()},
         {"dtPagamento", paga ? QVariant(parcela.vencimento()) : QVariant(QMetaType(QMetaType::QDate))},
         {"dsObservacao", parcela.observacao()}});
    return true;
}

QString TDAOEntrada::salvarRecibo(const TEntrada& nota)
{
    const TFinanceiro& f = financeiroExigido(nota);
    if (f.Parcelas().isEmpty())
        throw zv::Erro(QStringLiteral("A entrada não tem parcelas para o recibo."));
    zv::Currency total = imediato(f);
    if (nota.tpNaturezaOp() == 3)
        total += f.vlChequePrazo();
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    const QVariant numero = zv::db::escalar(db, QStringLiteral("INSERT INTO Recibo (cdPessoa, dtEmissao, cdPessoa_1, vlValor) "
                                                               "VALUES (:cdPessoa, :dtEmissao, NULL, :vlValor) RETURNING nrRecibo"),
                                            {{"cdPessoa", cdPessoa(nota)},
                                             {"dtEmissao", nota.dtRecebimento().date()},
                                             {"vlValor", total.paraVariant()}});
    zv::db::executa(db, QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) "
                                       "VALUES (:nrRecibo, :dsLancamento, :dsDocumento, :vlpagamento)"),
                    {{"nrRecibo", numero.toInt()},
                     {"dsLancamento", nota.nrNota()},
                     {"dsDocumento", f.Parcelas().first().documento()},
                     {"vlpagamento", total.paraVariant()}});
    t.confirma();
    return QString::number(numero.toInt());
}

bool TDAOEntrada::salvarCaixa(const TEntrada& nota, int operador, zv::Currency valor, const QString& formaPagamento,
                              const QString& recibo, const QString& turnoAtual, const QDate& dtCaixa)
{
    if (valor.ehZero())
        return true;
    // Money leaving the store ("D"), one row per means of payment, at the server's moment.
    const QDateTime agora = zv::db::Relogio::agoraServidor(conexao());
    zv::dominio::grava(QStringLiteral(
        "INSERT INTO Caixa (dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, dtData, nrRecibo, vlValor, dsDeb_Cred, "
        "dsExtenso, dsCaixa, cdTurno) VALUES (:dsLancamento, :cdPessoa, :dtEfetiva, :dsStatus, :cdPessoa_1, :dtData, :nrRecibo, "
        ":vlValor, 'D', :dsExtenso, :dsCaixa, :cdTurno)"),
        {{"dsLancamento", nota.nrNota()},
         {"cdPessoa", cdPessoa(nota)},
         {"dtEfetiva", agora},
         {"dsStatus", letraStatus(nota.tpNaturezaOp())},
         {"cdPessoa_1", operador},
         {"dtData", dtCaixa},
         {"nrRecibo", recibo.isEmpty() ? QVariant() : QVariant(recibo.toInt())},
         {"vlValor", valor.paraVariant()},
         {"dsExtenso", formaPagamento},
         {"dsCaixa", categoriaCaixa(nota.tpNaturezaOp())},
         {"cdTurno", turno(turnoAtual)}});
    return true;
}

bool TDAOEntrada::salvarMovimentacaoBancaria(const TEntrada& nota, const QString& recibo, const QString& conta,
                                             const QDate& dtCaixa, zv::Currency valor)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    TDAOMovConta::Movimento m;
    m.nrConta = conta;
    m.dtdata = dtCaixa;
    m.dstipo = QStringLiteral("D");
    m.vlValor = valor;
    m.dsCheque = nota.nrNota();
    m.dsHistorico = QStringLiteral("Transferencia/PIX no ato da compra");
    m.nrRecibo = recibo;
    TDAOMovConta::insere(db, m);
    t.confirma();
    return true;
}
