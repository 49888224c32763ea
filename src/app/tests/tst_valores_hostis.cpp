// Every save that writes money, quantities, stock or cost, driven with the same hostile values: a
// number that is no number, an infinity, a negative, a zero where only more will do, one past what
// the store can carry. Each is refused before its transaction, the message names the field, and
// not one row of the money, stock or document tables changes.
#include "aftersale/creditos/CreditoDevolucao.h"
#include "NomeadosTeste.h"
#include "domain/entrada/Entrada.h"
#include "domain/loja/Inventario.h"
#include "TextoTeste.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NEGFuncionario.h"
#include "domain/prevenda/DAOPrevenda.h"
#include "frame/session/EstadoLogin.h"
#include "payables/recibos/ReciboAvulso.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "pricing/aumento/AumentoPrecos.h"
#include "receivables/juros/CalculoJuros.h"
#include "receivables/receber/DocumentoReceber.h"
#include "receipt/confirmacao/GravacaoComFinanceiro.h"
#include "receivables/reformulacao/ReformulaPedido.h"
#include "stock/producao/Industrializacao.h"
#include "stock/producao/MontagemProduto.h"
#include "TesteModulo.h"

#include <cmath>
#include <functional>
#include <limits>

using zv::teste::u;

namespace {

// NaN answers false to every ordered comparison, so a check written as "below zero or above the
// limit" lets it pass. The cases using it prove that each save asks whether the number is finite,
// or tests the range in a form that NaN fails.
constexpr double NaoNumero = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinito = std::numeric_limits<double>::infinity();
// Past every number a price, cost or quantity may hold (zv::LimiteValor), and past one entry of a
// document (zv::LimiteDinheiroReais).
constexpr double AlemDoLimite = 1e15;
const zv::Currency AlemDoLimiteDinheiro = zv::Currency::deInteiro(1000000000000);

// The receivable and interest saves read their amounts from grid cells, so a hostile amount has to
// reach them as text and not as a number.
QString texto(zv::Currency v) { return v.formata(2, false); }

// Seeds a small store and builds one document per save. Each builder fills a document with
// ordinary values and leaves one or two parameters for the test to spoil, so a refusal can be
// traced to that value. The builders marked static return data or save through their own layer;
// credito and reformula need the fixture's database, and credito also needs the loaded copy in
// carregado.
class ValoresHostis : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        // EstadoLogin() hands out shared state that outlives the test. The copy is taken after the
        // base SetUp and before the permissions are wiped, so TearDown can put back exactly what
        // was there.
        antes = EstadoLogin();
        // The right to change receivables (tag 26 "A") the interest save asks for.
        EstadoLogin().limpaPermissoes();
        EstadoLogin().Permissoes[0][0] = u("26");
        EstadoLogin().Permissoes[0][2] = u("X");
        // Person 5 is the seller and operator of the documents below, and person 20 serves as
        // customer, debtor and supplier. The Pessoa rows go in before the Funcionario and Cliente
        // rows that reuse their codes. No person 999 is created, which the customer credit cases
        // rely on.
        for (const char* s :
             {"INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1)",
              "INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 18, 0)",
              "INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (5, 'ANA', 'U', 'F', 'S'), "
              "(20, 'CLIENTE VAREJO', 'C', 'F', 'S')",
              "INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (5, 'ANA VENDEDORA')",
              "INSERT INTO Cliente (cdPessoa, dsAtacado) VALUES (20, 'N')"})
            zv::db::executa(db(), u(s));
        // All three products start with 10 in stock, cost 2, retail price 20 and wholesale price
        // 18. The price of 20 matters to the price increase case: raising it by 1e13 percent gives
        // about 2e12, so the percentage is accepted and the resulting price is what gets refused.
        for (int cd : {1, 2, 3}) {
            zv::db::executa(db(),
                            u("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsCodTributacao, dsUnidade, cdGrupo, "
                              "dsTIPO_ITEM, nrQtdReal, nrQtdContab, vlCompra, vlPreco, vlPrecoNovo, vlAtacado, vlAtacadoNovo, "
                              "tipoComposicao) VALUES (:cd, :nome, 'S', '01', 'UN', 1, '00', 10, 10, 2, 20, 20, 18, 18, 0)"),
                            {{"cd", cd}, {"nome", u("PRODUTO %1").arg(cd)}});
            zv::db::executa(db(), u("INSERT INTO ItePromocao (cdProduto, dsPromocao, vlPreco, vlAtacado) VALUES (:cd, 'N', 0, 0)"),
                            {{"cd", cd}});
        }
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        // Put back before the base class tears down; otherwise a later test in the same process
        // would inherit the permission granted in SetUp.
        EstadoLogin() = antes;
        TesteModulo::TearDown();
    }

    // The rows of every table a save writes and the stock, cost and prices of the products.
    QStringList retrato()
    {
        // The snapshot is a list of texts, so two of them compare with one equality and a failure
        // prints the entries that differ. Documents are compared by row count and products by
        // value. A save that writes to another table needs that table added to the list below.
        QStringList r;
        for (const char* t : {"Lancto", "IteLcto", "Parcela", "Caixa", "Recibo", "IteRecibo", "LogEventos", "Orcamento",
                              "IteOrcamento", "Ite_Inventario", "Industrializacao", "ite_Industrializacao", "AlteracaoPreco"})
            r << u(t) + u(" ") + zv::db::escalar(db(), u("SELECT COUNT(*) FROM %1").arg(u(t))).toString();
        zv::db::Consulta q(db(), u("SELECT cdProduto, nrQtdReal, nrQtdContab, vlCompra, vlPreco, vlAtacado FROM Produto ORDER BY cdProduto"));
        q.executa();
        while (q.proxima()) {
            QStringList linha;
            // The bound of 6 has to match the number of columns in the SELECT above; a column
            // added there is not compared until this grows with it.
            for (int c = 0; c < 6; ++c)
                linha << q.valor(c).toString();
            r << linha.join(u(" "));
        }
        return r;
    }

    // Builds a receivable of 100,00 in two instalments, due 16/04/2026 and 16/05/2026. The second
    // is fixed at 50,00 and the first takes the hostile text. With "-1,00" the instalments add up
    // to 49,00 and not 100,00, yet the test expects the message to name instalment 1, so the check
    // of each value has to speak before any check of the sum.
    static zv::receber::DocumentoReceber receber(const QString& valorPrimeira)
    {
        zv::receber::DocumentoReceber d;
        d.cabecalho.chave = {u("700"), 20, u("B")};
        d.cabecalho.dtEmissao = QDate(2026, 3, 16);
        d.cabecalho.nrParcelas = 2;
        d.cabecalho.vlValor = zv::Currency::deInteiro(100);
        d.codigoDevedor = u("20");
        for (int p = 1; p <= 2; ++p) {
            zv::contas::LinhaParcela l(zv::contas::kColunasParcela);
            l[zv::contas::cParcela] = QString::number(p);
            l[zv::contas::cDocumento] = u("700-%1").arg(p);
            l[zv::contas::cValor] = p == 1 ? valorPrimeira : u("50,00");
            l[zv::contas::cVencimento] = QDate(2026, 3, 16).addMonths(p).toString(u("dd/MM/yyyy"));
            d.linhas << l;
        }
        return d;
    }
    // Builds an interest save for one instalment with a balance of 1000,00, with `valor` written
    // into the cell `coluna`. A discount of 5000,00 is an ordinary amount by itself and is refused
    // because it exceeds that balance.
    static zv::receber::GravacaoJuros juros(int coluna, const QString& valor)
    {
        zv::receber::ParcelaJuros p;
        p.dsLancamento = u("100");
        p.dsStatus = u("B");
        p.nrParcela = 1;
        p.saldo = zv::Currency::deInteiro(1000);
        p.celulas = QStringList(zv::receber::kColunasJuros);
        p.celulas[zv::receber::jSaldo] = u("1000,00");
        zv::receber::GravacaoJuros g;
        g.cdPessoa = 20;
        g.listadas = {p};
        // The edited row is a copy of the listed cells, and the hostile value goes into this copy
        // alone. The listed instalment keeps the cells as loaded, so the two differ in just the
        // one column.
        g.linhas = {p.celulas};
        g.linhas[0][coluna] = valor;
        g.hoje = QDate(2026, 3, 16);
        return g;
    }
    // Assembles 10 of product 1 from products 2 and 3. Product 2 stays valid and product 3 carries
    // the hostile values. It is second in the list, yet the expected message says "item 3", so the
    // field is named by product code and not by position.
    static zv::estoque::Montagem montagem(double quantidade, double custo)
    {
        zv::estoque::Montagem m;
        m.cdProduto = 1;
        m.qtdProducao = 10;
        m.data = QDate(2026, 3, 16);
        m.cdPessoa = 5;
        m.cdUsuario = 5;
        m.itens = {{2, u("PRODUTO 2"), u("UN"), 2, 1.5, false}, {3, u("PRODUTO 3"), u("UN"), quantidade, custo, true}};
        return m;
    }
    // The finished product is valid and the single input, product 2, takes the hostile quantity or
    // cost, so the expected messages speak of product 2.
    static zv::estoque::OrdemProducao ordem(double quantidade, double custo)
    {
        zv::estoque::OrdemProducao o;
        o.dtInicio = QDate(2026, 3, 16);
        o.dtFim = o.dtInicio;
        o.cdPessoa = 5;
        o.cdUsuario = 5;
        o.insumos = {{2, u("PRODUTO 2"), u("UN"), quantidade, u("MP"), custo, 0}};
        o.acabados = {{1, u("PRODUTO 1"), u("UN"), 8, u("PA"), 1, 20}};
        return o;
    }
    // The text that goes with the percentage stays "?" in each case; the number alone varies, and
    // it is what the save must judge.
    static zv::precos::ParametrosAumento aumento(double percentual)
    {
        zv::precos::ParametrosAumento p;
        p.tipo = zv::precos::TipoPrecoAumento::Varejo;
        p.percentual = percentual;
        p.textoPercentual = u("?");
        p.cdUsuario = 5;
        p.data = QDate(2026, 3, 16);
        return p;
    }
    // Unlike the builders above, this one performs the save itself. It takes no connection, which
    // is why the pre-sale cases capture nothing. The seller and the customer are looked up by the
    // codes seeded in SetUp.
    static void prevenda(double quantidade, double preco)
    {
        TItemPrevenda i(1);
        i.setquantidade(quantidade);
        i.setprecoVenda(preco);
        i.setprecoBruto(20);
        TPrevenda p;
        p.setnumeroPrevenda(40);
        p.setvendedor(TNEGFuncionario::getFuncionario(5));
        p.setCliente(TNEGCliente::getCliente(20, false));
        p.setdataEmissao(QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
        p.itens = {i};
        TDAOPrevenda::inserirPrevenda(p, false, true);
    }
    // Goods entry 900 of `qtd` units of product 1 at 1,00, paid with `credito` of the supplier's
    // credit and the rest in cash, as the payment confirmation saves it.
    static zv::recebimento::GravacaoComFinanceiro entrada(double qtd, zv::Currency credito)
    {
        TItensEntrada i;
        i.setproduto(TDOMProduto(1, u("PRODUTO 1")));
        i.setqtd(qtd);
        i.setund(u("UN"));
        i.setvlUnitarioBruto(zv::Currency::deInteiro(1));
        i.setvlUnitario(zv::Currency::deInteiro(1));
        TEntrada n;
        n.setnrNota(u("900"));
        TPessoa fornecedor;
        fornecedor.setcodigo(20);
        n.setPessoa(fornecedor);
        n.setListaItensNotaEntrada({i});
        // The total has to be set before the payment is built, because the cash part below is
        // worked out from it.
        n.setvlTotal(zv::Currency::paraQuatroCasas(qtd));
        TFinanceiro f;
        f.setcdFornecedor(20);
        f.setvlCredito(credito);
        // Cash covers whatever the credit does not, so the payment always adds up to the total.
        // With 10 units and a credit of -10,00 the cash becomes 10 - (-10) = 20,00 and the sum is
        // still 10,00, which means a check of the sum alone would accept it and the credit itself
        // has to be refused.
        f.setvlDinheiro(n.vlTotal() - credito);
        n.setFinanceiro(f);
        n.setopcaoFinanceiro(1);
        zv::recebimento::GravacaoComFinanceiro g;
        g.nota = n;
        g.credito = credito;
        g.usaCredito = true;
        g.operador = 5;
        g.dtCaixa = QDate(2026, 3, 16);
        g.vlTotal = n.vlTotal();
        return g;
    }
    // A customer credit of person `pessoa` of 40,00, saved new (CR8) or over `carregado` (CR9).
    void credito(int pessoa, bool alterando)
    {
        zv::posvenda::TDadosCredito c;
        c.numero = alterando ? u("CR9") : u("CR8");
        c.emissao = QDate(2026, 3, 16);
        c.cdVendedor = 5;
        c.cdPessoa = pessoa;
        c.valor = zv::Currency::deInteiro(40);
        // Neither call is relied on to throw: inclui answers with a bool and altera with an enum
        // whose success value is Gravada. Both are reduced to one flag, and a failure is rethrown
        // below as zv::Erro with the last message shown, so the test loop handles credits like the
        // other saves.
        const bool gravado = alterando ? zv::posvenda::TCreditoDevolucao::altera(db(), zv::posvenda::LadoCredito::Cliente, carregado,
                                                                                  c, 5)
                                               == zv::posvenda::TCreditoDevolucao::Alteracao::Gravada
                                       : zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, c, 5);
        if (!gravado)
            throw zv::Erro(mensagens().ultimo());
    }
    // The item was sold as 2 units at 20,00, so removing 3 is more than was sold. SetUp writes no
    // document 000005; the quantity sold comes from the item passed in.
    void reformula(double excluir)
    {
        zv::receber::reformulacao::ItemPedido i;
        i.cdProduto = 1;
        i.nmProduto = u("PRODUTO 1");
        i.dsUnidade = u("UN");
        i.nrQtd = 2;
        i.vlUnitario = 20;
        i.cdIteLcto = u("1");
        i.excluir = excluir;
        zv::receber::reformulacao::gravaItens(db(), {u("000005"), 20, {i}});
    }

    TEstadoLogin antes;
    zv::posvenda::TDadosCredito carregado; // customer 20's credit CR9 of 40,00 as its screen loaded it
};

} // namespace

// Runs each hostile save against the same seeded store, then checks the message and the snapshot.
// A new save or hostile value needs just another row in the table.
TEST_F(ValoresHostis, CadaGravacaoRecusaNomeiaOCampoENaoMudaNada)
{
    using Grava = std::function<void()>;
    // The first two texts serve only to label a failure. `campo` is the caption expected in the
    // message, written without its quotation marks.
    struct Caso {
        const char* gravacao;
        const char* hostil;
        Grava grava;
        const char* campo;
    };
    // A QSqlDatabase copy refers to the same connection, so the lambdas can hold it by value and
    // still write to the database that retrato() reads.
    const QSqlDatabase b = db();
    // Building the table saves nothing, since each lambda runs later in the loop. That is why the
    // case that alters a credit may refer to `carregado`, which is filled after the table. Some
    // rows test the order of the checks: an entry of 1e12 units is expected to fail on the item
    // total, and an increase of 1e13 percent on the new price.
    const Caso casos[] = {
        {"contas a receber", "-1", [b] { zv::receber::salvaNovo(b, receber(u("-1,00"))); }, "Valor da parcela 1"},
        {"contas a receber", "0", [b] { zv::receber::salvaNovo(b, receber(u("0,00"))); }, "Valor da parcela 1"},
        {"contas a receber", "limite",
         [b] { zv::receber::salvaNovo(b, receber(texto(AlemDoLimiteDinheiro))); }, "Valor da parcela 1"},
        {"recibo avulso", "-1",
         [b] { zv::pagar::gravaReciboAvulso(b, {20, QDate(2026, 3, 16), u("LOJA"), -zv::Currency::deInteiro(1), u("X")}); }, "Valor"},
        {"recibo avulso", "0", [b] { zv::pagar::gravaReciboAvulso(b, {20, QDate(2026, 3, 16), u("LOJA"), {}, u("X")}); }, "Valor"},
        {"recibo avulso", "limite",
         [b] { zv::pagar::gravaReciboAvulso(b, {20, QDate(2026, 3, 16), u("LOJA"), AlemDoLimiteDinheiro, u("X")}); }, "Valor"},
        {"juros", "-1", [b] { zv::receber::salvaJuros(b, juros(zv::receber::jAcrescimo, u("-1,00"))); },
         "Acréscimo da parcela 1 do lançamento 100"},
        {"juros", "limite", [b] { zv::receber::salvaJuros(b, juros(zv::receber::jAcrescimo, texto(AlemDoLimiteDinheiro))); },
         "Acréscimo da parcela 1 do lançamento 100"},
        {"juros", "desconto acima da parcela", [b] { zv::receber::salvaJuros(b, juros(zv::receber::jDesconto, u("5000,00"))); },
         "Desconto da parcela 1 do lançamento 100"},
        {"inventário", "NaN", [b] { GravaItensInventario(b, 22026, {{2, NaoNumero, 20, 2, 10}}, 5); }, "Preço de compra do produto 2"},
        {"inventário", "infinito", [b] { GravaItensInventario(b, 22026, {{2, Infinito, 20, 2, 10}}, 5); }, "Preço de compra do produto 2"},
        {"inventário", "-1", [b] { GravaItensInventario(b, 22026, {{2, -1, 20, 2, 10}}, 5); }, "Preço de compra do produto 2"},
        {"inventário", "limite", [b] { GravaItensInventario(b, 22026, {{2, AlemDoLimite, 20, 2, 10}}, 5); }, "Preço de compra do produto 2"},
        {"montagem", "NaN", [b] { zv::estoque::gravaMontagem(b, montagem(NaoNumero, 4)); }, "Quantidade do item 3"},
        {"montagem", "-1", [b] { zv::estoque::gravaMontagem(b, montagem(-1, 4)); }, "Quantidade do item 3"},
        {"montagem", "infinito", [b] { zv::estoque::gravaMontagem(b, montagem(1, Infinito)); }, "Custo do item 3"},
        {"montagem", "-1", [b] { zv::estoque::gravaMontagem(b, montagem(1, -1)); }, "Custo do item 3"},
        {"montagem", "limite", [b] { zv::estoque::gravaMontagem(b, montagem(1, AlemDoLimite)); }, "Custo do item 3"},
        {"ordem de produção", "NaN", [b] { zv::estoque::gravaOrdem(b, ordem(NaoNumero, 2)); }, "Quantidade do produto 2"},
        {"ordem de produção", "0", [b] { zv::estoque::gravaOrdem(b, ordem(0, 2)); }, "Quantidade do produto 2"},
        {"ordem de produção", "-1", [b] { zv::estoque::gravaOrdem(b, ordem(-1, 2)); }, "Quantidade do produto 2"},
        {"ordem de produção", "limite", [b] { zv::estoque::gravaOrdem(b, ordem(AlemDoLimite, 2)); }, "Quantidade do produto 2"},
        {"ordem de produção", "-1", [b] { zv::estoque::gravaOrdem(b, ordem(100, -1)); }, "Custo do produto 2"},
        {"ordem de produção", "infinito", [b] { zv::estoque::gravaOrdem(b, ordem(100, Infinito)); }, "Custo do produto 2"},
        {"aumento de preços", "NaN", [b] { zv::precos::aplicaAumento(b, aumento(NaoNumero)); }, "Porcentagem"},
        {"aumento de preços", "limite", [b] { zv::precos::aplicaAumento(b, aumento(AlemDoLimite)); }, "Porcentagem"},
        {"aumento de preços", "preço além do limite", [b] { zv::precos::aplicaAumento(b, aumento(1e13)); },
         "Preço de varejo do produto 1"},
        {"pré-venda", "NaN", [] { prevenda(NaoNumero, 20); }, "Quantidade do produto 1"},
        {"pré-venda", "0", [] { prevenda(0, 20); }, "Quantidade do produto 1"},
        {"pré-venda", "-1", [] { prevenda(-1, 20); }, "Quantidade do produto 1"},
        {"pré-venda", "-1", [] { prevenda(1, -1); }, "Preço do produto 1"},
        {"pré-venda", "infinito", [] { prevenda(1, Infinito); }, "Preço do produto 1"},
        {"pré-venda", "limite", [] { prevenda(1, AlemDoLimite); }, "Preço do produto 1"},
        {"reformulação de pedido", "NaN", [this] { reformula(NaoNumero); }, "Quantidade a excluir do produto 1"},
        {"reformulação de pedido", "-1", [this] { reformula(-1); }, "Quantidade a excluir do produto 1"},
        {"reformulação de pedido", "mais que o vendido", [this] { reformula(3); }, "Quantidade a excluir do produto 1"},
        {"entrada com financeiro", "-10 de crédito",
         [] { zv::recebimento::GravaEntradaComFinanceiro(entrada(10, -zv::Currency::deInteiro(10))); }, "Crédito"},
        {"entrada com financeiro", "mil bilhões", [] { zv::recebimento::GravaEntradaComFinanceiro(entrada(1e12, {})); },
         "Total (item 1)"},
        {"crédito de cliente", "pessoa inexistente", [this] { credito(999, false); }, "Cliente"},
        {"crédito de cliente", "passado a pessoa inexistente", [this] { credito(999, true); }, "Cliente"},
    };
    // Credit CR9 is saved for real so that the alteration has a row to change. Its values equal
    // those credito() builds for CR9 except for the person, so 999 in place of 20 is the only
    // difference the save can object to.
    carregado.numero = u("CR9");
    carregado.emissao = QDate(2026, 3, 16);
    carregado.cdVendedor = 5;
    carregado.cdPessoa = 20;
    carregado.valor = zv::Currency::deInteiro(40);
    ASSERT_TRUE(zv::posvenda::TCreditoDevolucao::inclui(db(), zv::posvenda::LadoCredito::Cliente, carregado, 5));
    // Taken after CR9 is stored, so that the credit belongs to the baseline and is not mistaken
    // for a change.
    const QStringList inicial = retrato();
    for (const Caso& c : casos) {
        // Stays empty when the save does not throw, so an accepted hostile value fails the message
        // check below as well.
        QString mensagem;
        try {
            c.grava();
        } catch (const zv::Erro& e) {
            mensagem = e.mensagem();
        }
        // The quotation marks are part of the search: "Valor" in quotes does not match a message
        // about "Valor da parcela 1". EXPECT and not ASSERT lets the remaining cases run after a
        // failure.
        EXPECT_TRUE(mensagem.contains(u("\"") + u(c.campo) + u("\""))) << c.gravacao << " / " << c.hostil << ": "
                                                                      << mensagem.toStdString();
        // Each case is compared with the same first snapshot and nothing is undone between cases.
        // If one save does write, the cases after it fail here too, so the first failure reported
        // is the one to look at.
        EXPECT_EQ(retrato(), inicial) << c.gravacao << " / " << c.hostil;
    }
}
