// Each movement counted once: the busy store holds documents whose movements come in pairs of
// equal value that meet every join that can fold or repeat them (a card sale of two lines and two
// card slips with its two instalments, a sale on credit whose two instalments one receipt settles,
// two cheques of one customer, two salesman credit lines of one sale, a workshop order with two
// commission lines, a goods receipt of two lines and two instalments brought by two carriers).
// Every report of the Reports menu, every query and financial screen is run over it, then over the
// same store with each pair's values a cent apart (the one a cent less, the other a cent more: the
// same documents, the same totals). Read back with the nudged values as the equal ones, each prints
// and shows the same: a report that folds two equal movements into one, or counts one twice, prints
// a line or a total the other store does not. On both engines.
#include "RelatoriosDoMenu.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <algorithm>

namespace {

using zv::teste::relatorios::diferenca;
using Valores = QList<std::pair<QString, QVariant>>;

QString t(const char* s) { return QString::fromUtf8(s); }

// The value of each pair and where its two members are stored: the table, the value's column and,
// for the first and the second member, the condition that picks it.
struct Par {
    double valor;
    const char* tabela;
    const char* coluna;
    const char* primeiro;
    const char* segundo;
};
const Par Pares[] = {
    {1357.92, "IteLcto", "vlUnitario", "dsLancamento = 'VD0001' AND cdIteLcto = '1'", "dsLancamento = 'VD0001' AND cdIteLcto = '2'"},
    {1357.92, "Caixa", "vlValor", "dsLancamento = 'VD0001' AND cdParticipante = 1", "dsLancamento = 'VD0001' AND cdParticipante = 2"},
    {1357.92, "Parcela", "vlValor", "dsDocumento = 'VD0001-1'", "dsDocumento = 'VD0001-2'"},
    {246.82, "Parcela", "vlValor", "dsDocumento = 'VD0002-1'", "dsDocumento = 'VD0002-2'"},
    {246.82, "Parcela", "vlAmortizado", "dsDocumento = 'VD0002-1'", "dsDocumento = 'VD0002-2'"},
    {246.82, "IteRecibo", "vlPagamento", "dsDocumento = 'VD0002-1'", "dsDocumento = 'VD0002-2'"},
    {246.82, "IteRecibo", "vlValorParcela", "dsDocumento = 'VD0002-1'", "dsDocumento = 'VD0002-2'"},
    {813.46, "Cheque", "vlCheque", "nrCodigo = 11", "nrCodigo = 12"},
    {57.34, "Credito_vendedor", "vlValor", nullptr, nullptr}, // two rows alike: stored again (creditoVendedor)
    {6.56, "IteOrcamento", "vlComissao", "nrOrcamento = 9 AND cdIteLcto = 1", "nrOrcamento = 9 AND cdIteLcto = 2"},
    {1111.18, "IteLcto", "vlUnitario", "dsLancamento = 'NE0001' AND cdIteLcto = '1'", "dsLancamento = 'NE0001' AND cdIteLcto = '2'"},
    {1111.18, "Parcela", "vlValor", "dsDocumento = 'NE0001-1'", "dsDocumento = 'NE0001-2'"},
};

QVariant dinheiro(double v) { return QString::number(v, 'f', 4); }

// The salesman's credit lines of the card sale, one of each value (none before).
void creditoVendedor(const QSqlDatabase& db, std::initializer_list<double> valores)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Credito_vendedor WHERE dsLancamento = 'VD0001'"));
    for (double v : valores)
        zv::teste::insere(db, t("Credito_vendedor"), {{t("dsLancamento"), t("VD0001")}, {t("cdPessoa"), 3000}, {t("vlValor"), dinheiro(v)},
                                                      {t("vlDesconto"), dinheiro(0)}, {t("vlValorVenda"), dinheiro(2715.84)},
                                                      {t("dsStatus"), t("C")}, {t("dtData"), QDate(2026, 3, 13)}});
}

void semeiaPares(const QSqlDatabase& db)
{
    using zv::teste::insere;
    zv::db::Transacao tr(db);
    const QDate dia(2026, 3, 13);
    const QDateTime momento(dia, QTime(14, 0));
    // The card administrator the sale's slips are drawn on, and a second carrier.
    insere(db, t("Pessoa"), {{t("cdPessoa"), 4100}, {t("nmPessoa"), t("CARTOES BRASIL ADM")}, {t("Ser"), t("D")}, {t("dsAtivo"), t("S")}});
    insere(db, t("Cartao"), {{t("cdPessoa"), 4100}, {t("nrTaxa"), 2.5}, {t("nrPrazo"), 30}, {t("dsStatus"), t("C")}});
    insere(db, t("Pessoa"), {{t("cdPessoa"), 4001}, {t("nmPessoa"), t("TRANSPORTES SEGURO")}, {t("Ser"), t("P")}, {t("dsAtivo"), t("S")}});
    insere(db, t("Transportadora"), {{t("cdPessoa"), 4001}});

    // A launch; a value given in `outros` takes the place of the usual one.
    const auto lancamento = [&](const char* numero, int pessoa, const char* status, int tipo, double total, const Valores& outros) {
        Valores v{{t("dsLancamento"), t(numero)}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)}, {t("cdTipo"), tipo},
                  {t("dtEmissao"), dia}, {t("Dt_Efefiva_E_S"), dia}, {t("dtDataHora"), momento}, {t("vlValor"), dinheiro(total)},
                  {t("vlvalorProd"), dinheiro(total)}, {t("dsCFOP"), t("5102")}, {t("dsUf"), t("SP")}, {t("cdCobranca"), 1}};
        for (const auto& [coluna, valor] : outros) {
            auto it = std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.first == coluna; });
            if (it != v.end())
                it->second = valor;
            else
                v.append({coluna, valor});
        }
        insere(db, t("Lancto"), v);
    };
    const auto item = [&](const char* numero, int pessoa, const char* status, int n, int produto, double qtd, double preco) {
        insere(db, t("IteLcto"),
               {{t("dsLancamento"), t(numero)}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)}, {t("cdIteLcto"), QString::number(n)},
                {t("nrNumeroItem"), QString::number(n)}, {t("cdProduto"), produto}, {t("nrQtd"), qtd}, {t("vlUnitario"), preco},
                {t("vlUnitario_Desc"), preco}, {t("vlUnitario_Bruto"), preco}, {t("vlCompra"), 600.0}, {t("nrCustoAquisicao"), 600.0},
                {t("nrCustoVenda"), 600.0 * qtd}, {t("dsCFOP"), t("5102")}, {t("CONV_QTD"), qtd}, {t("CONV_CADA_EMBALAGEM"), 1.0},
                {t("CONV_UND"), t("UN")}, {t("nrAliquotaIcms"), 18.0}, {t("fl_Estoque"), 1}, {t("dsCST"), t("000")}});
    };
    const auto parcela = [&](const char* numero, int pessoa, const char* status, int n, double valor, const QDate& vencimento,
                             const QDate& pagamento = {}) {
        insere(db, t("Parcela"),
               {{t("dsLancamento"), t(numero)}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)},
                {t("dsDocumento"), QStringLiteral("%1-%2").arg(t(numero)).arg(n)}, {t("nrParcelas"), n}, {t("vlValor"), dinheiro(valor)},
                {t("dtVencimento"), vencimento}, {t("vlAmortizado"), dinheiro(pagamento.isValid() ? valor : 0)},
                {t("dtPagamento"), pagamento.isValid() ? QVariant(pagamento) : QVariant()}});
    };
    const auto caixa = [&](const char* numero, int pessoa, const char* status, int participante, double valor, const char* forma,
                           const char* categoria, const char* debCred, const QDateTime& quando, const QVariant& recibo = {}) {
        insere(db, t("Caixa"),
               {{t("dsLancamento"), t(numero)}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)}, {t("cdPessoa_1"), 3000},
                {t("dtData"), quando.date()}, {t("dtDataHora"), quando}, {t("dtEfetiva"), quando}, {t("vlValor"), dinheiro(valor)},
                {t("dsDeb_Cred"), t(debCred)}, {t("dsExtenso"), t(forma)}, {t("dsCaixa"), t(categoria)}, {t("cdTurno"), 1},
                {t("cd_Caixa"), t("01")}, {t("nrRecibo"), recibo}, {t("cdParticipante"), participante}});
    };

    // A card sale of two equal lines, paid with two card slips of equal value in two instalments.
    lancamento("VD0001", 1003, "E", 6, 2715.84, {{t("cdComissao"), 3000}, {t("nrParcelas"), 2}, {t("cdConvenio"), 4100}, {t("cdTipoCartao"), 1}});
    item("VD0001", 1003, "E", 1, 5, 1, 1357.92);
    item("VD0001", 1003, "E", 2, 5, 1, 1357.92);
    caixa("VD0001", 1003, "E", 1, 1357.92, "Cartão", "Venda de Produtos", "C", momento);
    caixa("VD0001", 1003, "E", 2, 1357.92, "Cartão", "Venda de Produtos", "C", momento);
    parcela("VD0001", 1003, "E", 1, 1357.92, QDate(2026, 3, 16));
    parcela("VD0001", 1003, "E", 2, 1357.92, QDate(2026, 3, 16));
    // Its salesman's credit in two equal lines.
    creditoVendedor(db, {57.34, 57.34});
    // A sale on credit whose two equal instalments, due on one day, one receipt settles.
    lancamento("VD0002", 1004, "E", 6, 493.64, {{t("cdComissao"), 3000}, {t("nrParcelas"), 2}});
    item("VD0002", 1004, "E", 1, 2, 2, 246.82);
    const QDate pago(2026, 3, 15);
    parcela("VD0002", 1004, "E", 1, 246.82, QDate(2026, 3, 14), pago);
    parcela("VD0002", 1004, "E", 2, 246.82, QDate(2026, 3, 14), pago);
    insere(db, t("Recibo"), {{t("nrRecibo"), 9001}, {t("cdPessoa"), 1004}, {t("dtEmissao"), pago}, {t("cdPessoa_1"), 3000},
                             {t("vlValor"), dinheiro(493.64)}});
    for (int n : {1, 2})
        insere(db, t("IteRecibo"), {{t("nrRecibo"), 9001}, {t("dsLancamento"), t("VD0002")}, {t("dsDocumento"), QStringLiteral("VD0002-%1").arg(n)},
                                    {t("vlPagamento"), dinheiro(246.82)}, {t("dtEmissao_Doc"), dia}, {t("dtVencimento_Doc"), QDate(2026, 3, 14)},
                                    {t("vlAcrescimo"), dinheiro(0)}, {t("vlDesconto"), dinheiro(0)}, {t("vlValorParcela"), dinheiro(246.82)}});
    caixa("9001", 1004, "E", 1, 493.64, "Dinheiro", "Recebimento de Contas", "C", QDateTime(pago, QTime(10, 0)), 9001);
    // Two cheques of equal value of one customer.
    for (int n : {11, 12})
        insere(db, t("Cheque"), {{t("nrCodigo"), n}, {t("cdPessoa"), 1003}, {t("cdBanco"), 1}, {t("dsAgencia"), t("1234")},
                                 {t("nrConta"), t("555444")}, {t("dsCheque"), QStringLiteral("8501%1").arg(n)},
                                 {t("vlCheque"), dinheiro(813.46)}, {t("dsStatus"), t("E")}, {t("dsDeb_Cred"), t("C")},
                                 {t("dtCadastro"), dia}, {t("dtBomPara"), QDate(2026, 3, 16)}, {t("dsCorrentista"), t("ANA COSTA")}});
    // A workshop order closed by the card sale, with two commission lines of equal amount.
    insere(db, t("Orcamento"), {{t("nrOrcamento"), 9}, {t("cdPessoa"), 3000}, {t("cdCliente"), 1003}, {t("dsFlag"), t("C")},
                                {t("dtEmissao"), dia}, {t("hrHora"), momento}, {t("nrDesconto"), 0.0}, {t("dsImpresso"), t("S")},
                                {t("vlValor"), dinheiro(2715.84)}, {t("dsEmUso"), t("N")}, {t("nrObjeto"), 7}, {t("dsLancamento_1"), t("VD0001")},
                                {t("dtEntrega"), dia}, {t("nrOrcamentoDia"), 9}, {t("cdTurno"), 1}});
    for (int n : {1, 2})
        insere(db, t("IteOrcamento"), {{t("nrOrcamento"), 9}, {t("cdIteLcto"), n}, {t("cdProduto"), 5}, {t("nrQtd"), 1.0},
                                       {t("vlPreco"), 1357.92}, {t("vlDesconto"), 0.0}, {t("valorDesconto"), 0.0},
                                       {t("cdComissao"), 3000}, {t("vlComissao"), dinheiro(6.56)}, {t("dsCFOP"), t("5102")}});
    // A goods receipt of two equal lines in two equal instalments, brought by two carriers.
    lancamento("NE0001", 2003, "C", 4, 2222.36, {{t("dsModelo"), t("55")}, {t("dsEmitente"), t("P")}, {t("dsCFOP"), t("1102")},
                                                 {t("nrBaseCalculoIcms"), dinheiro(2222.36)}, {t("nrValorIcms"), dinheiro(400.02)},
                                                 {t("nrParcelas"), 2}});
    item("NE0001", 2003, "C", 1, 8, 1, 1111.18);
    item("NE0001", 2003, "C", 2, 8, 1, 1111.18);
    parcela("NE0001", 2003, "C", 1, 1111.18, QDate(2026, 3, 16));
    parcela("NE0001", 2003, "C", 2, 1111.18, QDate(2026, 3, 16));
    caixa("NE0001", 2003, "C", 1, 2222.36, "Compra Prazo", "Entrada", "D", momento);
    for (int transportadora : {4000, 4001})
        insere(db, t("IteTransportadora"), {{t("dsLancamento"), t("NE0001")}, {t("cdPessoa"), transportadora}, {t("dsStatus"), t("C")},
                                            {t("cdCodigo"), 2003}});
    tr.confirma();
}

// Each pair a cent apart: the first member a cent less, the second a cent more.
void afastaPares(const QSqlDatabase& db)
{
    zv::db::Transacao tr(db);
    creditoVendedor(db, {57.33, 57.35});
    for (const Par& p : Pares)
        for (const auto& [condicao, passo] : {std::pair{p.primeiro, -0.01}, std::pair{p.segundo, 0.01}})
            if (condicao)
                zv::db::executa(db, QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3").arg(t(p.tabela), t(p.coluna), t(condicao)),
                                {{"V", dinheiro(p.valor + passo)}});
    tr.confirma();
}

// The texts with each member's value, as printed or shown, read as its pair's: a whole figure
// ("1.357,91", "R$ 1.357,91"), not the end of a larger one ("21.357,91").
QStringList comOsPares(QStringList textos)
{
    QHash<QString, QString> troca;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const Par& p : Pares)
        for (double v : {p.valor - 0.01, p.valor + 0.01}) {
            troca.insert(br.toString(v, 'f', 2), br.toString(p.valor, 'f', 2));
            troca.insert(QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')),
                         QString::number(p.valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
            // As a box bound to the column shows it.
            troca.insert(QString::number(v, 'f', 2), QString::number(p.valor, 'f', 2));
        }
    QStringList chaves = troca.keys();
    for (QString& c : chaves)
        c = QRegularExpression::escape(c);
    const QRegularExpression figura(QStringLiteral("(?<![\\d.,])(%1)(?![\\d]|[,.]\\d)").arg(chaves.join(QLatin1Char('|'))));
    for (QString& texto : textos) {
        QString r;
        qsizetype de = 0;
        for (auto it = figura.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            r += texto.mid(de, m.capturedStart() - de) + troca.value(m.captured(1));
            de = m.capturedEnd();
        }
        texto = r + texto.mid(de);
    }
    return textos;
}

// Each document's whole sum of the fixture twice over: the figure a report prints when a join
// repeats the document (a receipt once per instalment it settles, a receipt per carrier).
const double Dobrados[] = {
    2 * 2715.84, // the card sale, its two card slips, its two instalments
    2 * 493.64,  // the receipt that settles both instalments of the sale on credit
    2 * 1626.92, // the two cheques
    2 * 114.68,  // the card sale's salesman credit
    2 * 13.12,   // the workshop order's commissions
    2 * 2222.36, // the goods receipt, its instalments, its cash row
};

// The texts that print one of the doubled sums as a whole figure.
QStringList dobrados(const QStringList& textos)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QStringList figuras;
    for (double v : Dobrados)
        figuras << QRegularExpression::escape(br.toString(v, 'f', 2)) << QRegularExpression::escape(QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    const QRegularExpression figura(QStringLiteral("(?<![\\d.,])(%1)(?![\\d]|,\\d)").arg(figuras.join(QLatin1Char('|'))));
    QStringList r;
    for (const QString& t : textos)
        if (figura.match(t).hasMatch())
            r << t;
    return r;
}

class MovimentoUnico : public zv::teste::relatorios::RelatoriosDoMenu {
protected:
    void SetUp() override
    {
        RelatoriosDoMenu::SetUp();
        semeiaPares(db());
    }
};

// The reports that print equal movements together by design, with what they join.
const QSet<QString>& juntamIguais()
{
    // The ICMS detail prints one line per product, CFOP, unit price and rate: two lines of one
    // product at one price are one line of their summed quantity and value.
    static const QSet<QString> r = {QStringLiteral("miICMS")};
    return r;
}

TEST_F(MovimentoUnico, CadaMovimentoUmaVezEmCadaRelatorioETela)
{
    // Twice over the same store, each run the same: what differs between two runs is what a
    // print issues as it prints (the next receipt or slip number, the events it records), left
    // out of the comparison.
    const auto primeira = imprimeTodos();
    const auto telasPrimeira = mostraTodas();
    const auto iguais = imprimeTodos();
    const auto telasIguais = mostraTodas();
    afastaPares(db());
    const auto afastados = imprimeTodos();
    const auto telasAfastadas = mostraTodas();
    const QString antes = QStringLiteral("valores iguais"), depois = QStringLiteral("valores afastados");
    QStringList diferentes;
    for (const auto& [nome, a] : iguais) {
        const auto d = afastados.find(nome);
        ASSERT_TRUE(d != afastados.end()) << nome.toStdString();
        if (juntamIguais().contains(nome))
            continue;
        if (const QString dif = diferenca(primeira.at(nome).textos, a.textos, comOsPares(d->second.textos), antes, depois); !dif.isEmpty())
            diferentes << nome + dif;
    }
    for (const auto& [nome, a] : telasIguais) {
        const auto d = telasAfastadas.find(nome);
        ASSERT_TRUE(d != telasAfastadas.end()) << nome.toStdString();
        if (zv::teste::relatorios::mostramAsCorridas().contains(nome))
            continue;
        if (const QString dif = diferenca(telasPrimeira.at(nome), a, comOsPares(d->second), antes, depois); !dif.isEmpty())
            diferentes << nome + dif;
    }
    // No document printed or shown at twice its sum.
    for (const auto& [nome, a] : iguais)
        if (const QStringList d = dobrados(a.textos); !d.isEmpty())
            diferentes << nome + QStringLiteral(": soma dobrada: ") + d.join(QLatin1Char('|'));
    for (const auto& [nome, a] : telasIguais)
        if (const QStringList d = dobrados(a); !d.isEmpty())
            diferentes << nome + QStringLiteral(": soma dobrada: ") + d.join(QLatin1Char('|'));
    EXPECT_EQ(diferentes.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GE(iguais.size(), 50u);
}

} // namespace
