#include "LojaMovimentada.h"

#include "TesteBanco.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QDateTime>
#include <algorithm>
#include <QString>
#include <QVariant>

namespace zv::teste {

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Money as the NUMERIC columns take it (exact text).
QVariant dinheiro(double v) { return QString::number(v, 'f', 4); }

// The issue date as the program stores it; on the period's last day with the time of day, as an
// older database may hold it (a moment where the engine keeps one).
QVariant emissaoGuardada(const QDateTime& emissao)
{
    if (emissao.date() == LojaMovimentada::fim())
        return emissao;
    return emissao.date();
}

class Semeador {
public:
    explicit Semeador(const QSqlDatabase& db) : m_db(db) {}

    void linha(const char* tabela, const QList<std::pair<QString, QVariant>>& valores) { insere(m_db, t(tabela), valores); }

    void pessoa(int cd, const char* nome, const char* ser, const char* existir = "F")
    {
        linha("Pessoa", {{t("cdPessoa"), cd}, {t("nmPessoa"), t(nome)}, {t("Ser"), t(ser)}, {t("Existir"), t(existir)},
                         {t("dsAtivo"), t("S")}, {t("dtCadastro"), QDate(2024, 1, 10)}});
        linha("Endereco", {{t("cdPessoa"), cd}, {t("cdEndereco"), cd}, {t("nmLogradouro"), t("RUA SETE DE SETEMBRO")},
                           {t("nrNumero"), QString::number(100 + cd % 900)}, {t("dsBairro"), t("CENTRO")},
                           {t("dsCidade"), cd % 2 ? t("CAMPINAS") : t("SANTOS")}, {t("cdMunicipio"), cd % 2 ? t("3509502") : t("3548500")},
                           {t("dsUf"), t("SP")}, {t("dsCep"), t("13010000")}});
        linha("Telefone", {{t("cdTelefone"), cd}, {t("cdPessoa"), cd}, {t("nmTelefone"), t("1933330000")}});
    }

    // A launch with its items: (product, quantity, unit price).
    struct Item {
        int produto;
        double qtd, unitario;
    };
    using Valores = QList<std::pair<QString, QVariant>>;
    double lancamento(const QString& numero, int pessoa, const char* status, int tipo, const QDateTime& emissao,
                      const QList<Item>& itens, int vendedor = 0, int parcelas = 1, const char* cancelado = nullptr,
                      const Valores& outros = {})
    {
        double total = 0;
        for (const Item& i : itens)
            total += i.qtd * i.unitario;
        total = qRound64(total * 100) / 100.0;
        Valores lancto = {{t("dsLancamento"), numero}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)},
                         {t("cdTipo"), tipo}, {t("dtEmissao"), emissaoGuardada(emissao)}, {t("Dt_Efefiva_E_S"), emissao.date()},
                         {t("dtDataHora"), emissao}, {t("nrParcelas"), parcelas}, {t("vlValor"), dinheiro(total)},
                         {t("vlvalorProd"), dinheiro(total)}, {t("cdComissao"), vendedor ? QVariant(vendedor) : QVariant()},
                         {t("dsCancelado"), cancelado ? QVariant(t(cancelado)) : QVariant()}, {t("dsCFOP"), t("5102")},
                         {t("dsUf"), t("SP")}, {t("cdCobranca"), 1}};
        // A value given in `outros` takes the place of the usual one.
        for (const auto& [coluna, valor] : outros) {
            auto it = std::find_if(lancto.begin(), lancto.end(), [&](const auto& c) { return c.first == coluna; });
            if (it != lancto.end())
                it->second = valor;
            else
                lancto.append({coluna, valor});
        }
        linha("Lancto", lancto);
        int n = 0;
        for (const Item& i : itens)
            linha("IteLcto", {{t("dsLancamento"), numero}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)},
                              {t("cdIteLcto"), QString::number(++n)}, {t("cdProduto"), i.produto}, {t("nrQtd"), i.qtd},
                              {t("vlUnitario"), i.unitario}, {t("vlUnitario_Desc"), i.unitario}, {t("vlUnitario_Bruto"), i.unitario},
                              {t("vlCompra"), i.unitario * 0.6}, {t("nrCustoAquisicao"), i.unitario * 0.6},
                              {t("nrCustoVenda"), qRound64(i.qtd * i.unitario * 60) / 100.0}, {t("dsCFOP"), t("5102")},
                              {t("CONV_QTD"), i.qtd}, {t("CONV_CADA_EMBALAGEM"), 1.0}, {t("CONV_PRECO_EMB"), i.unitario},
                              {t("CONV_UND"), t("UN")}, {t("nrAliquotaIcms"), 18.0}, {t("fl_Estoque"), 1},
                              {t("dsCST"), cst(i.produto)}});
        return total;
    }

    void parcela(const QString& lancamento, int pessoa, const char* status, int n, double valor, const QDate& vencimento,
                 const QDate& pagamento = {})
    {
        linha("Parcela", {{t("dsLancamento"), lancamento}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)},
                          {t("dsDocumento"), QStringLiteral("%1-%2").arg(lancamento).arg(n)}, {t("nrParcelas"), n},
                          {t("vlValor"), dinheiro(valor)}, {t("dtVencimento"), vencimento},
                          {t("vlAmortizado"), pagamento.isValid() ? dinheiro(valor) : dinheiro(0)},
                          {t("dtPagamento"), pagamento.isValid() ? QVariant(pagamento) : QVariant()}});
    }

    void caixa(const QString& lancamento, int pessoa, const char* status, const QDateTime& quando, double valor,
               const char* forma, const char* categoria, const char* debCred = "C")
    {
        linha("Caixa", {{t("dsLancamento"), lancamento}, {t("cdPessoa"), pessoa}, {t("dsStatus"), t(status)},
                        {t("cdPessoa_1"), 3000}, {t("dtData"), quando.date()}, {t("dtDataHora"), quando},
                        {t("dtEfetiva"), quando}, {t("vlValor"), dinheiro(valor)}, {t("dsDeb_Cred"), t(debCred)},
                        {t("dsExtenso"), t(forma)}, {t("dsCaixa"), t(categoria)}, {t("cdTurno"), 1}, {t("cd_Caixa"), t("01")}});
    }

    // The ICMS situation of a product's items: grains reduced, sugar exempt, the others taxed.
    static QString cst(int produto) { return produto == 1 ? t("020") : produto == 8 ? t("040") : t("000"); }

    // An assembly: the product made (item "0") with its recipe cost, and its inputs.
    void fabricacao(const QString& numero, const QDate& quando, const Item& feito, double custoReceita, const QList<Item>& insumos)
    {
        linha("Lancto", {{t("dsLancamento"), numero}, {t("cdPessoa"), 3002}, {t("dsStatus"), t("V")}, {t("dtEmissao"), quando},
                         {t("Dt_Efefiva_E_S"), quando}, {t("vlValor"), dinheiro(custoReceita)}});
        const auto item = [&](const QString& cd, const Item& i, const Valores& outros) {
            linha("IteLcto", Valores{{t("dsLancamento"), numero}, {t("cdPessoa"), 3002}, {t("dsStatus"), t("V")}, {t("cdIteLcto"), cd},
                                     {t("cdProduto"), i.produto}, {t("nrQtd"), i.qtd}, {t("vlUnitario"), i.unitario}} + outros);
        };
        item(t("0"), feito, {{t("nrCustoAquisicao"), custoReceita}, {t("CONV_QTD"), feito.qtd * 0.98}});
        int n = 0;
        for (const Item& i : insumos)
            item(QString::number(++n), i, {});
    }

private:
    QSqlDatabase m_db;
};

} // namespace

// A goods receipt's fiscal note (model 55, issued by the supplier) with its ICMS at 18 % of the base.
static Semeador::Valores notaFiscal(double base)
{
    return {{t("dsModelo"), t("55")}, {t("dsEmitente"), t("P")}, {t("nrBaseCalculoIcms"), dinheiro(base)},
            {t("nrValorIcms"), dinheiro(qRound64(base * 18) / 100.0)}};
}

void LojaMovimentada::semeia(const QSqlDatabase& db)
{
    zv::db::Transacao tr(db);
    Semeador s(db);
    zv::db::executa(db, QStringLiteral("UPDATE Configuracao SET nmEmpresa = :n, dsRazaoSocial = :r, dsCGC = :c, dsEndereco = :e, "
                                       "dsCidade = :d, dsUf = 'SP', dsInscricao = '123456789012', dsRelConsignados = 'S'"),
                    {{"n", t("MERCADO MOVIMENTADO")}, {"r", t("MERCADO MOVIMENTADO COMERCIO DE ALIMENTOS LTDA")},
                     {"c", t("11222333000181")}, {"e", t("AVENIDA BRASIL, 1500")}, {"d", t("CAMPINAS")}});

    // Delivery routes.
    s.linha("Regiao", {{t("cdRegiao"), 1}, {t("dsRegiao"), t("ROTA CENTRO")}});
    s.linha("Regiao", {{t("cdRegiao"), 2}, {t("dsRegiao"), t("ROTA LITORAL")}});

    // People: customers (two of one name), suppliers (two of one name), salesmen, a carrier.
    const char* const clientes[] = {"MARIA DA SILVA", "MARIA DA SILVA", "JOAO PEREIRA", "ANA COSTA", "PEDRO SOUZA",
                                    "CARLOS LIMA", "BEATRIZ ALVES", "RAFAEL GOMES", "JULIANA ROCHA", "LUCAS MARTINS"};
    for (int i = 0; i < 10; ++i) {
        s.pessoa(1000 + i, clientes[i], "C");
        s.linha("Cliente", {{t("cdPessoa"), 1000 + i}, {t("dsLimCredito"), dinheiro(50000000)}, {t("cdRegiao"), i == 9 ? QVariant() : QVariant(1 + i % 2)},
                            {t("cdPessoa_1"), 3000 + i % 3}});
        s.linha("P_Fisica", {{t("cdPessoa"), 1000 + i}, {t("dsCpf"), QStringLiteral("123456789%1").arg(i, 2, 10, QLatin1Char('0'))}});
    }
    const char* const fornecedores[] = {"DISTRIBUIDORA UNIAO", "DISTRIBUIDORA UNIAO", "ATACADO CENTRAL", "INDUSTRIA NORTE"};
    for (int i = 0; i < 4; ++i) {
        s.pessoa(2000 + i, fornecedores[i], "F", "J");
        s.linha("Fornecedor", {{t("cdPessoa"), 2000 + i}, {t("dsFlag"), i == 3 ? t("S") : t("N")}});
        s.linha("P_Juridica", {{t("cdPessoa"), 2000 + i}, {t("CGC"), QStringLiteral("1122233300%1").arg(181 + i, 4, 10, QLatin1Char('0'))}});
    }
    s.linha("Cargo", {{t("cdCargo"), 1}, {t("nmCargo"), t("VENDEDOR")}});
    const char* const vendedores[] = {"JOSE VENDEDOR", "MARTA VENDEDORA", "PAULO GERENTE"};
    for (int i = 0; i < 3; ++i) {
        s.pessoa(3000 + i, vendedores[i], "U");
        s.linha("Funcionario", {{t("cdPessoa"), 3000 + i}, {t("nmFuncionario"), t(vendedores[i])}, {t("cdCargo"), 1}});
    }
    s.pessoa(4000, "TRANSPORTES RAPIDO", "P", "J");
    s.linha("Transportadora", {{t("cdPessoa"), 4000}});

    // The store's taxed rate (the exempt one is among the reference rows).
    s.linha("Aliquotas", {{t("dsCodTributacao"), t("T1")}, {t("dsFlag"), t("T")}, {t("vlValor"), 18.0}, {t("vlAliqFCP"), 0.0},
                          {t("nrReducao"), 0.0}, {t("vlAliquotaReduzida"), 0.0}});

    // Products: a few groups; prices from cents to tens of millions; stocks with three decimals.
    s.linha("Grupo", {{t("cdGrupo"), 1}, {t("nmGrupo"), t("MERCEARIA")}});
    s.linha("Grupo", {{t("cdGrupo"), 2}, {t("nmGrupo"), t("HORTIFRUTI")}});
    s.linha("Grupo", {{t("cdGrupo"), 3}, {t("nmGrupo"), t("EQUIPAMENTOS")}});
    s.linha("SubGrupo", {{t("cdSubGrupo"), 10}, {t("nmSubGrupo"), t("GRAOS")}, {t("cdGrupo"), 1}});
    s.linha("SubGrupo", {{t("cdSubGrupo"), 20}, {t("nmSubGrupo"), t("FRUTAS")}, {t("cdGrupo"), 2}});
    s.linha("SubGrupo", {{t("cdSubGrupo"), 30}, {t("nmSubGrupo"), t("MAQUINAS")}, {t("cdGrupo"), 3}});
    s.linha("Unidade", {{t("dsUnidade"), t("KG")}, {t("dsDescricaoUnidade"), t("Quilograma")}, {t("fracionado"), 1}});
    struct Produto {
        int cd;
        const char* nome;
        int grupo, subgrupo;
        const char* unidade;
        double preco, estoque;
    };
    const Produto produtos[] = {
        {1, "ARROZ TIPO 1", 1, 10, "KG", 5.49, 1234.567},      {2, "FEIJAO CARIOCA", 1, 10, "KG", 8.75, 875.125},
        {3, "BANANA PRATA", 2, 20, "KG", 4.99, 98.375},        {4, "MACA FUJI", 2, 20, "KG", 12.9, 45.5},
        {5, "CAFE MOIDO 500G", 1, 10, "UN", 17.35, 340},        {6, "LINHA DE ENVASE", 3, 30, "UN", 12345678.99, 2},
        {7, "BALANCA INDUSTRIAL", 3, 30, "UN", 45678.9, 3},     {8, "ACUCAR CRISTAL", 1, 10, "KG", 4.125, 2500.875},
    };
    for (const Produto& p : produtos)
        s.linha("Produto", {{t("cdProduto"), p.cd}, {t("nmProduto"), t(p.nome)}, {t("dsProdutoNota"), t(p.nome)},
                            {t("cdGrupo"), p.grupo}, {t("cdSubGrupo"), p.subgrupo}, {t("dsUnidade"), t(p.unidade)},
                            {t("vlPreco"), p.preco}, {t("vlPrecoNovo"), p.preco}, {t("vlAtacado"), p.preco * 0.95},
                            {t("vlAtacadoNovo"), p.preco * 0.95}, {t("vlCompra"), p.preco * 0.6},
                            {t("nrCustoAquisicao"), p.preco * 0.6}, {t("nrCustofinal_v"), p.preco * 0.65},
                            {t("nrCustofinal_a"), p.preco * 0.65}, {t("vlCustoMedio"), p.preco * 0.6},
                            {t("nrQtdreal"), p.estoque}, {t("nrQtdContab"), p.estoque}, {t("nrQtdMinima"), 10.0},
                            {t("nrQtdMaxima"), 5000.0}, {t("cdPessoa"), 2000 + p.cd % 4}, {t("cdPessoa_1"), 2003},
                            {t("dsAtivo"), t("S")}, {t("dsTIPO_ITEM"), t("00")}, {t("dsReferencia"), QStringLiteral("REF%1").arg(p.cd)},
                            {t("cdFabricante"), QStringLiteral("789100000%1").arg(p.cd)}, {t("dsMercosul"), t("10063021")},
                            {t("dsPrateleira"), QStringLiteral("A%1").arg(p.cd)}, {t("nrIcms"), 18.0}, {t("nrIpi"), 0.0},
                            {t("nrMargem"), 40.0}, {t("Margteorica"), 40.0}, {t("dtCadastro"), QDate(2024, 1, 10)},
                            {t("dsCodTributacao"), p.cd == 8 ? t("II") : t("T1")}});
    // Each product's line in the price table, no promotion running.
    for (const Produto& p : produtos)
        s.linha("ItePromocao", {{t("cdProduto"), p.cd}, {t("vlPreco"), p.preco}, {t("dsPromocao"), t("N")}, {t("vlAtacado"), p.preco * 0.95},
                                {t("dsPromocaoAtacado"), t("N")}});

    // Sales: one a day or more from the start, each of one or two lines of three-decimal
    // quantities; every fifth on credit in two installments (the first paid), the others in cash.
    const QList<Semeador::Item> cestas[] = {
        {{1, 1.125, 5.49}, {3, 0.375, 4.99}}, {{2, 2.25, 8.75}}, {{5, 3, 17.35}, {8, 1.125, 4.125}},
        {{4, 0.875, 12.9}}, {{1, 10.5, 5.49}, {2, 0.125, 8.75}}, {{7, 1, 45678.9}},
    };
    for (int i = 0; i < Vendas; ++i) {
        const QString numero = QStringLiteral("V%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        const int cliente = 1000 + i % 10;
        const QDateTime quando(inicio().addDays(i * (inicio().daysTo(fim()) + 1) / Vendas), QTime(8 + i % 10, 15));
        const bool prazo = i % 5 == 4;
        // Every 25th sale with a discount of 0,13 on its note.
        const Semeador::Valores desconto = i % 25 == 3 ? Semeador::Valores{{t("vlDesconto"), dinheiro(0.13)}} : Semeador::Valores{};
        const double total = s.lancamento(numero, cliente, "E", 6, quando, cestas[i % 6], 3000 + i % 3, prazo ? 2 : 1, nullptr, desconto);
        if (prazo) {
            const double metade = qRound64(total * 50) / 100.0;
            s.parcela(numero, cliente, "E", 1, metade, quando.date().addDays(30), quando.date().addDays(30) <= fim() ? quando.date().addDays(30) : QDate());
            s.parcela(numero, cliente, "E", 2, total - metade, quando.date().addDays(60));
        } else {
            s.caixa(numero, cliente, "E", quando, total, "Dinheiro", "Venda de Produtos");
        }
    }
    // A sale in the tens of millions, paid with two cash rows of one means.
    const QDateTime grande(QDate(2026, 3, 12), QTime(15, 40));
    s.lancamento(QStringLiteral("V90001"), 1001, "E", 6, grande, {{6, 2, 12345678.99}, {3, 1.125, 4.99}}, 3002, 1, nullptr,
                 {{t("vlDesconto"), dinheiro(1234567.89)}});
    s.caixa(QStringLiteral("V90001"), 1001, "E", grande, 20000000, "Dinheiro", "Venda de Produtos");
    s.caixa(QStringLiteral("V90001"), 1001, "E", grande, 4691363.59, "Dinheiro", "Venda de Produtos");
    // A sale in the tens of millions on credit, both instalments open.
    const QDateTime aPrazo(QDate(2026, 3, 14), QTime(16, 5));
    const double total = s.lancamento(QStringLiteral("V90003"), 1004, "E", 6, aPrazo, {{6, 1, 12345678.99}, {8, 1.125, 4.125}}, 3001, 2);
    s.parcela(QStringLiteral("V90003"), 1004, "E", 1, qRound64(total * 50) / 100.0, QDate(2026, 4, 13));
    s.parcela(QStringLiteral("V90003"), 1004, "E", 2, total - qRound64(total * 50) / 100.0, QDate(2026, 5, 13));
    // A customer's order of the line and of grains by the kilo, not yet invoiced.
    s.lancamento(QStringLiteral("P00001"), 1001, "F", 6, QDateTime(QDate(2026, 3, 13), QTime(11, 20)),
                 {{6, 2, 12345678.99}, {1, 12.375, 5.49}}, 3002, 1, nullptr, {{t("vlDesconto"), dinheiro(345678.9)}});
    // A cancelled sale, a cancelled item, and a customer's return.
    s.lancamento(QStringLiteral("V90002"), 1002, "E", 6, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), {{5, 100, 17.35}}, 3000, 1, "S");
    s.linha("IteLcto", {{t("dsLancamento"), t("V00010")}, {t("cdPessoa"), 1009}, {t("dsStatus"), t("E")}, {t("cdIteLcto"), t("9")},
                        {t("cdProduto"), 5}, {t("nrQtd"), 50.0}, {t("vlUnitario"), 17.35}, {t("dsCancelado"), t("S")}});
    s.lancamento(QStringLiteral("G00001"), 1003, "G", 14, QDateTime(QDate(2026, 2, 20), QTime(11, 0)), {{2, 0.125, 8.75}});

    // Goods receipts bought on term with their payables and their cash row, one in the tens of millions.
    for (int i = 0; i < 12; ++i) {
        const QString nota = QStringLiteral("NF%1").arg(7000 + i);
        const int fornecedor = 2000 + i % 4;
        const QDateTime quando(inicio().addDays(i * 8), QTime(10, 0));
        const QList<Semeador::Item> itens = {{1 + i % 5, 100.125 + i, 3.3333}, {8, 250.5, 2.4725}};
        const double base = qRound64(((100.125 + i) * 3.3333 + 250.5 * 2.4725) * 100) / 100.0;
        const double total = s.lancamento(nota, fornecedor, "C", 4, quando, itens, 0, 1, nullptr, notaFiscal(base));
        s.parcela(nota, fornecedor, "C", 1, total, quando.date().addDays(28), i < 8 ? quando.date().addDays(28) : QDate());
        s.caixa(nota, fornecedor, "C", quando, total, "Compra Prazo", "Entrada", "D");
    }
    const QDateTime nota(QDate(2026, 3, 5), QTime(14, 0));
    s.lancamento(QStringLiteral("NF9999"), 2000, "C", 4, nota, {{6, 1, 12345678.99}}, 0, 1, nullptr, notaFiscal(12345678.99));
    s.parcela(QStringLiteral("NF9999"), 2000, "C", 1, 12345678.99, QDate(2026, 4, 5));
    s.caixa(QStringLiteral("NF9999"), 2000, "C", nota, 12345678.99, "Compra Prazo", "Entrada", "D");

    // Goods left on consignment with a customer: what is still with him of each item.
    s.lancamento(t("CS0001"), 1005, "E", 6, QDateTime(QDate(2026, 2, 2), QTime(10, 0)), {}, 3001, 1, nullptr,
                 {{t("dsCFOP"), t("5917")}, {t("vlValor"), dinheiro(137139.0)}, {t("vlvalorProd"), dinheiro(137139.0)}});
    const struct {
        int produto;
        double qtd, unitario, saldo;
    } consignados[] = {{3, 20.5, 4.99, 12.375}, {7, 3, 45678.9, 2}};
    int item = 0;
    for (const auto& c : consignados) {
        ++item;
        s.linha("IteLcto", {{t("dsLancamento"), t("CS0001")}, {t("cdPessoa"), 1005}, {t("dsStatus"), t("E")},
                            {t("cdIteLcto"), QString::number(item)}, {t("cdProduto"), c.produto}, {t("nrQtd"), c.qtd},
                            {t("vlUnitario"), c.unitario}, {t("dsCFOP"), t("5917")}, {t("nrLote"), QStringLiteral("L%1").arg(item)},
                            {t("nrSaldoConsignado"), c.saldo}, {t("CONV_QTD"), c.qtd}, {t("fl_Estoque"), 1}});
    }

    // The account at the bank of the store's reference rows that the store writes its cheques on.
    s.linha("Conta", {{t("cdConta"), 1}, {t("cdBanco"), 1}, {t("nrConta"), t("12345-6")}, {t("nrAgencia"), 1234}, {t("dsTipo"), t("CC")},
                      {t("ativo"), 1}, {t("nmConta"), t("CONTA MOVIMENTO")}});

    // The account the store issues its registered-free slips on.
    s.linha("Banco", {{t("cdBanco"), 341}, {t("nmBanco"), t("ITAU")}, {t("LocalPgt"), t("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")},
                      {t("Aceite"), t("N")}, {t("Carteira"), t("109")}, {t("nmCliente"), t("MERCADO MOVIMENTADO LTDA")},
                      {t("Instrucoes"), t("NÃO RECEBER APÓS 30 DIAS")}, {t("ContaCorrente"), t("123457")}, {t("AgenciaCedente"), t("0057")},
                      {t("Especie"), t("DM")}, {t("cdAgencia"), t("0057")}, {t("cdMoeda"), t("9")}, {t("NossoNumero"), 0},
                      {t("sequencialRemessa"), 0}, {t("vlJuros"), 0.33}, {t("vlMulta"), 2.0}, {t("semRegistro"), 1}, {t("diasBaixa"), 30},
                      {t("GeraRemessa"), 1}, {t("nrLayoutBoleto"), 0}});
    s.linha("Conta", {{t("cdConta"), 60}, {t("cdBanco"), 341}, {t("nrConta"), t("123457")}, {t("nrAgencia"), 57}, {t("ativo"), 1}});

    // Stock adjustments and cheques.
    s.lancamento(QStringLiteral("AJ001"), 0, "-", 0, QDateTime(QDate(2026, 3, 10), QTime(18, 0)), {{1, 2.375, 0}});
    s.lancamento(QStringLiteral("AJ002"), 0, "+", 0, QDateTime(QDate(2026, 3, 11), QTime(18, 0)), {{8, 10.125, 0}});
    for (int i = 0; i < 3; ++i)
        s.linha("Cheque", {{t("nrCodigo"), i + 1}, {t("cdPessoa"), 1000 + i}, {t("cdBanco"), 1}, {t("dsAgencia"), t("1234")},
                           {t("nrConta"), t("123456789")}, {t("dsCheque"), QStringLiteral("85000%1").arg(i)},
                           {t("vlCheque"), dinheiro(i == 2 ? 12345678.99 : 1234.56 * (i + 1))}, {t("dsStatus"), t("E")},
                           {t("dsDeb_Cred"), t("C")}, {t("dtCadastro"), QDate(2026, 2, 1)}, {t("dtBomPara"), QDate(2026, 3, 20 + i)},
                           {t("dsCorrentista"), t(clientes[i])}});

    // Price changes: each product's retail, wholesale and purchase price, up for the even codes,
    // down for the odd, by three employees over the period.
    for (const Produto& p : produtos) {
        const double fator = p.cd % 2 ? 0.9 : 1.1;
        const QDateTime quando(inicio().addDays(10 * p.cd), QTime(9, 30));
        s.linha("AlteracaoPreco", {{t("cdProduto"), p.cd}, {t("vlPrecoVarejoAntigo"), dinheiro(p.preco)},
                                   {t("vlPrecoVarejoNovo"), dinheiro(qRound64(p.preco * fator * 100) / 100.0)}, {t("dtAlteracaoVarejo"), quando},
                                   {t("cdPessoaVarejo"), 3000 + p.cd % 3}, {t("vlPrecoAtacadoAntigo"), dinheiro(p.preco * 0.95)},
                                   {t("vlPrecoAtacadoNovo"), dinheiro(qRound64(p.preco * 0.95 * fator * 100) / 100.0)},
                                   {t("dtAlteracaoAtacado"), quando}, {t("cdPessoaAtacado"), 3000 + p.cd % 3},
                                   {t("vlPrecoCompraAntigo"), dinheiro(p.preco * 0.6)},
                                   {t("vlPrecoCompraNovo"), dinheiro(qRound64(p.preco * 0.6 * fator * 100) / 100.0)},
                                   {t("dtAlteracaoCompra"), quando}, {t("cdPessoaCompra"), 3000 + p.cd % 3}});
    }

    // Assemblies: coffee blended from grains and sugar, a line assembled from its parts.
    s.fabricacao(t("FB0001"), QDate(2026, 1, 15), {5, 250.125, 17.35}, 2345.68, {{1, 120.375, 5.49}, {8, 80.125, 4.125}});
    s.fabricacao(t("FB0002"), QDate(2026, 2, 20), {6, 1, 12345678.99}, 12345678.99, {{7, 2, 45678.9}, {6, 1, 12254321.19}});

    // Production orders: one closed, one still open; inputs and finished products of three decimals.
    struct Ordem {
        int id;
        QDate inicio, fim;
        double custo, rendimento, pRendimento, residuo, pResiduo;
    };
    const Ordem ordens[] = {{1, QDate(2026, 1, 10), QDate(2026, 1, 12), 12345678.99, 987.125, 98.71, 12.875, 1.29},
                            {2, QDate(2026, 3, 1), {}, 4567.5, 345.375, 96.5, 12.5, 3.5}};
    for (const Ordem& o : ordens) {
        s.linha("Industrializacao", {{t("industrializacaoID"), o.id}, {t("cdPessoa"), 3002}, {t("dtInicio"), o.inicio},
                                     {t("dtFim"), o.fim.isValid() ? QVariant(o.fim) : QVariant()}, {t("vlPrecoVenda"), dinheiro(o.custo * 1.35)},
                                     {t("vlCustoFabricacao"), dinheiro(o.custo)}, {t("pRendimento"), o.pRendimento},
                                     {t("nrRendimento"), o.rendimento}, {t("pResiduo"), o.pResiduo}, {t("nrResiduo"), o.residuo}});
        const struct {
            int produto;
            double qtd, custo;
            const char* tipo;
            int estoque;
        } itens[] = {{1, 600.375, 5.49, "MP", -1}, {8, 400.125, 4.125, "MP", -1}, {3, 0.125, 4.99, "EM", -1},
                     {5, o.rendimento, o.id == 1 ? 12506.69 : 13.22, "PA", 1}};
        for (const auto& i : itens)
            s.linha("ite_Industrializacao", {{t("industrializacaoID"), o.id}, {t("cdProduto"), i.produto}, {t("nrQtd"), i.qtd},
                                             {t("tipo"), t(i.tipo)}, {t("nrCustoUnit"), i.custo}, {t("flEstoque"), i.estoque}});
    }
    tr.confirma();
}

} // namespace zv::teste
