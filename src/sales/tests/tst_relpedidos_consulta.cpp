#include "frame/session/EstadoLogin.h"
#include "TextoTeste.h"
#include "platform/db/Consulta.h"
#include "platform/report/Ajuste.h"
#include "sales/relatorios/RelConsultaPrevenda.h"
#include "sales/relatorios/RelPedido.h"
#include "sales/relatorios/RelPreVendaSintetico.h"
#include "sales/relatorios/relConPreVenda.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteBanco.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zv::vendas;
using namespace zv::rel;
using zv::teste::u;

namespace {

// Two pre-sales of salesman 5 "MARIA" with their stored totals and notes; the first was made with
// professional 20, the second has no note.
class RelatoriosPrevenda : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        m_casasQtd = EstadoLogin().CasasQtd;
        pessoa(5, "MARIA");
        pessoa(20, "DRA. HELENA");
        pessoa(7, "JOÃO");
        pessoa(8, "ANA");
        orcamento(101, 7, "30.0000");
        orcamento(102, 8, "12.5000");
        zv::db::executa(db(), u("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (101, 'ENTREGAR À TARDE')"));
    }
    void TearDown() override
    {
        EstadoLogin().CasasQtd = m_casasQtd;
        TesteBanco::TearDown();
    }
    void pessoa(int cd, const char* nome)
    {
        zv::teste::insere(db(), u("Pessoa"), {{u("cdPessoa"), cd}, {u("nmPessoa"), u(nome)}});
    }
    void orcamento(int nr, int cliente, const char* valor)
    {
        zv::teste::insere(db(), u("Orcamento"), {{u("nrOrcamento"), nr}, {u("cdPessoa"), 5}, {u("cdCliente"), cliente},
                                                 {u("vlValor"), u(valor)}, {u("dsReferencia"), u("REF%1").arg(nr)}});
    }
    // The consultation's rows: two items of pre-sale 101 (the professional's), one of 102.
    static Dados linhasAnaliticas()
    {
        const QStringList colunas{u("Lançamento"), u("Data"), u("Cliente"), u("cdCliente"), u("cdPessoa"), u("cdProfissional"),
                                  u("dsLancamento_1"), u("dsCidade"), u("dsUF"), u("valor"), u("Codigo"), u("Descriçao"),
                                  u("Quantd"), u("Preço"), u("Valor")};
        Dados d(colunas);
        d.acrescenta({101, QDate(2026, 3, 16), u("JOÃO"), 7, 5, 20, QString(), u("ARACAJU"), u("SE"), 20.0, 10, u("COLA"), 2.0, 10.0, 20.0});
        d.acrescenta({101, QDate(2026, 3, 16), u("JOÃO"), 7, 5, 20, QString(), u("ARACAJU"), u("SE"), 10.0, 11, u("FITA"), 1.0, 10.0, 10.0});
        d.acrescenta({102, QDate(2026, 3, 16), u("ANA"), 8, 5, QString(), u("000777"), u("ESTANCIA"), u("SE"), 12.5, 12, u("LIXA"), 5.0, 2.5, 12.5});
        return d;
    }

private:
    int m_casasQtd = 2;
};

} // namespace

// Per pre-sale: the salesman and professional looked up, the group total, the note; the summary
// counts the item rows and sums the whole list.
TEST_F(RelatoriosPrevenda, AnaliticoAgrupaPorPrevendaComObservacaoETotais)
{
    TFrmrelConPreVenda rel;
    rel.QRLblTitulo->texto = u("Pré-Vendas em aberto período: 16/03/2026 a 16/03/2026");
    rel.QRMdRel.defineDados(linhasAnaliticas());
    const auto m = rel.QRMdRel.monta();
    zv::teste::fotoPagina(*m, 0, u("relconprevenda.png"));
    EXPECT_EQ(m->textosDe(u("QRExpr1")), QStringList({u("0000101"), u("0000102")}));
    EXPECT_EQ(m->textosDe(u("QRExpr4")), QStringList({u("ARACAJU-SE"), u("ESTANCIA-SE")}));
    EXPECT_EQ(m->textosDe(u("QrLTpCliente")), QStringList({u("MARIA"), u("MARIA")}));
    EXPECT_EQ(m->textosDe(u("QrlProfissional")), QStringList({u("Profissional --> DRA. HELENA"), QString()}));
    EXPECT_EQ(m->textosDe(u("QRMemo1")), QStringList({u("ENTREGAR À TARDE"), QString()}));
    EXPECT_EQ(m->textosDe(u("QRExprTotal")), QStringList({u("30,00"), u("12,50")}));
    EXPECT_EQ(m->textosDe(u("QRExprListados")), QStringList({u("3")}));
    EXPECT_EQ(m->textosDe(u("QRExprValorTotal")), QStringList({u("42,50")}));
    EXPECT_TRUE(m->textosDe(u("qrlValor")).isEmpty());
}

// The texts the print looks up for each pre-sale print whole: a salesman's name of 40 letters and
// an observation of many lines wrap and push what stands below them down, nothing cut nor drawn
// over another.
TEST_F(RelatoriosPrevenda, AnaliticoNomeDoVendedorEObservacaoLongosSaemInteiros)
{
    const QString nome = u("WÂNIA MÁRCIA WILMA MÔNICA DE MAGALHÃES W");
    zv::db::executa(db(), u("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 5"), {{"n", nome}});
    QStringList linhas;
    for (int i = 0; i < 8; ++i)
        linhas << u("LINHA %1 DA OBSERVAÇÃO: ENTREGAR NO DEPÓSITO DOS FUNDOS, PROCURAR O SENHOR WALDEMAR").arg(i + 1);
    const QString memo = linhas.join(QLatin1Char('\n'));
    zv::db::executa(db(), u("UPDATE MemoOrcamento SET dsMemo = :m WHERE nrOrcamento = 101"), {{"m", memo}});
    TFrmrelConPreVenda rel;
    rel.QRMdRel.defineDados(linhasAnaliticas());
    const auto m = rel.QRMdRel.monta();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QrLTpCliente")), QStringList({nome, nome}));
    EXPECT_EQ(m->textosDe(u("QRMemo1")), QStringList({memo, QString()}));
    // Every line of the observation stands inside its box.
    for (const zv::rel::ItemPagina& it : m->paginas.at(0).itens)
        if (it.nome == u("QRMemo1") && !it.texto.isEmpty())
            EXPECT_GE(it.ret.height() + 0.01, zv::rel::alturaTextoQuebrado(it.fonte, it.ret.width(), it.alinhamento, it.texto));
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList());
    EXPECT_EQ(zv::teste::textosSobrepostos(*m, true), QStringList());
}

// Without item detail: one line per pre-sale with its stored total, the summary reads "Valor ->".
TEST_F(RelatoriosPrevenda, AnaliticoSemItensMostraOTotalGravado)
{
    TFrmrelConPreVenda rel;
    rel.semItens();
    Dados d(linhasAnaliticas().colunas());
    const Dados todas = linhasAnaliticas();
    for (int i : {0, 2}) {
        QVariantList linha;
        for (int c = 0; c < todas.colunas().size(); ++c)
            linha << todas.valor(i, c);
        d.acrescenta(linha);
    }
    rel.QRMdRel.defineDados(d);
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(u("qrlValor")), QStringList({u("30,00"), u("12,50")}));
    EXPECT_EQ(m->textosDe(u("QRLabelTotal")), QStringList({u("Valor ->")}));
    EXPECT_EQ(m->textosDe(u("QRExprValorTotal")), QStringList({u("32,50")})); // every listed row, none printed as a line
    EXPECT_EQ(m->textosDe(u("QRLabelValor")), QStringList({u("Valor")}));
    EXPECT_TRUE(m->textosDe(u("QRMemo1")).isEmpty());
    EXPECT_TRUE(m->textosDe(u("QRExprListados")).isEmpty());
}

// Without item detail each pre-sale is one line: the professional's label (a second-line text)
// does not print over the next pre-sale, and a long salesman's name leaves the stored total of
// tens of millions readable whole.
TEST_F(RelatoriosPrevenda, AnaliticoSemItensUmaLinhaLegivelPorPrevenda)
{
    pessoa(9, "MARIA APARECIDA DOS SANTOS OLIVEIRA");
    zv::db::executa(db(), u("UPDATE Orcamento SET vlValor = 12345678.91"));
    TFrmrelConPreVenda rel;
    rel.semItens();
    const Dados todas = linhasAnaliticas();
    Dados d(todas.colunas());
    for (int i : {0, 2}) {
        QVariantList linha;
        for (int c = 0; c < todas.colunas().size(); ++c)
            linha << (todas.colunas()[c] == u("cdPessoa") ? QVariant(9) : todas.valor(i, c));
        d.acrescenta(linha);
    }
    rel.QRMdRel.defineDados(d);
    const auto m = rel.QRMdRel.monta();
    zv::teste::fotoPagina(*m, 0, u("relconprevenda-semitens.png"));
    EXPECT_EQ(m->textosDe(u("qrlValor")), QStringList({u("12.345.678,91"), u("12.345.678,91")}));
    EXPECT_TRUE(m->textosDe(u("QrlProfissional")).isEmpty());
    EXPECT_EQ(zv::teste::textosSobrepostos(*m, true), QStringList());
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
        EXPECT_FALSE(c.perdeDigito) << c.descricao().toStdString();
}

// By customer without items the rows are per customer (pre-sale 0): each line shows that customer's
// sum, two customers of one name print apart, and the summary is the sum of the lines.
TEST_F(RelatoriosPrevenda, AnaliticoPorClienteSemItensSomaDeCadaCliente)
{
    TFrmrelConPreVenda rel;
    rel.semItens();
    rel.agrupaPorCliente();
    Dados d(linhasAnaliticas().colunas());
    const auto linha = [&d](int cliente, const QString& venda, double valor) {
        d.acrescenta({0, QDate(2026, 3, 16), u("MARIA CLIENTE"), cliente, 0, QString(), venda, u("ARACAJU"), u("SE"), valor, 1,
                      u(" "), 1.0, 1.0, valor});
    };
    linha(40, QString(), 50.0);
    linha(40, u("000777"), 20.5);
    linha(42, QString(), 43.0);
    rel.QRMdRel.defineDados(d);
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(u("QRExpr2")), QStringList({u("40"), u("42")}));
    EXPECT_EQ(m->textosDe(u("qrlValor")), QStringList({u("70,50"), u("43,00")}));
    EXPECT_EQ(m->textosDe(u("QRExprValorTotal")), QStringList({u("113,50")}));
}

// The payment form's text by code (0 to 11), a blank and the typed form; the salesman groups.
TEST_F(RelatoriosPrevenda, PorVendedorComFormaDePagamento)
{
    EXPECT_EQ(textoFormaPagamentoPrevenda(0), u("À vista"));
    EXPECT_EQ(textoFormaPagamentoPrevenda(u("10")), u("Depósito em conta"));
    EXPECT_EQ(textoFormaPagamentoPrevenda(11), u("Boleto bancário"));
    EXPECT_EQ(textoFormaPagamentoPrevenda(12), QString());
    EXPECT_EQ(textoFormaPagamentoPrevenda(QString()), QString());
    EXPECT_EQ(TfrmRelConsultaPrevenda::formaPagamento(u("3"), u("3X")), u("Cartão parcelado 3X"));
    EXPECT_EQ(TfrmRelConsultaPrevenda::formaPagamento(u("15"), u("3X")), u(" 3X"));

    TfrmRelConsultaPrevenda rel;
    Dados d({u("Lançamento"), u("Data"), u("Cliente"), u("cdPessoa"), u("dsVendaWeb"), u("DsFormatacao"), u("observacao"),
             u("dsFpagamento"), u("hora"), u("cdProfissional"), u("nomeVendedor"), u("dsLancamento_1"), u("valor"), u("cdVendedor"),
             u("Valor")});
    d.acrescenta({101, QDate(2026, 3, 16), u("JOÃO"), 7, 1, u("1"), u("OBS 1"), u("30 DIAS"), QTime(9, 5), 0, u("MARIA"), QString(), 30.0, 5, 30.0});
    d.acrescenta({102, QDate(2026, 3, 16), u("ANA"), 8, 0, u("0"), QString(), QString(), QTime(9, 30), 0, u("MARIA"), QString(), 12.5, 5, 12.5});
    // Another salesman of the same name is a group of his own.
    d.acrescenta({103, QDate(2026, 3, 16), u("ANA"), 8, 0, u("0"), QString(), QString(), QTime(9, 40), 0, u("MARIA"), QString(), 7.0, 6, 7.0});
    rel.defineDados(d);
    const auto m = rel.QuickRep1.monta();
    zv::teste::fotoPagina(*m, 0, u("relconsultaprevenda.png"));
    EXPECT_EQ(m->textosDe(u("QRDBTextVendedor")), QStringList({u("MARIA"), u("MARIA")}));
    EXPECT_EQ(m->textosDe(u("QRDBTextForma")), QStringList({u("A prazo 30 DIAS"), u("À vista "), u("À vista ")}));
    EXPECT_EQ(rel.QuickRep1.dados().valor(0, u("Web")), QVariant(u("Web")));
}

// The summary by product prints quantities with the configured decimals.
TEST_F(RelatoriosPrevenda, SinteticoComCasasDaQuantidade)
{
    EstadoLogin().CasasQtd = 3;
    TFrmRelPreVendaSintetico rel;
    rel.QRMdRel.defineDados(Dados({u("cdProduto"), u("nmProduto"), u("UNIDADE"), u("nrQtd")},
                                  {{10, u("COLA"), u("KG"), 2.5}, {11, u("FITA"), u("UN"), 3.0}}));
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(u("QrlQtd")), QStringList({u("2,500"), u("3,000")}));
}

// The goods receipt's order page: a discount wins over a surcharge.
TEST_F(RelatoriosPrevenda, PedidoDoRecebimentoComDescontoEAcrescimo)
{
    const auto m = [](const char* v) { return zv::Currency::deTexto(QString::fromLatin1(v)); };
    EXPECT_EQ(resumoRelPedido(m("100"), m("10"), m("5")).acreDesc, u("10,00"));
    EXPECT_EQ(resumoRelPedido(m("100"), m("10"), m("5")).totalG, u("90,00"));
    EXPECT_EQ(resumoRelPedido(m("100"), m("0"), m("5")).totalG, u("105,00"));
    EXPECT_EQ(resumoRelPedido(m("100"), m("0"), m("0")).acreDesc, u("0,00"));

    zv::db::executa(db(), u("UPDATE Configuracao SET dsEndereco = 'RUA DA LOJA 1'"));
    TFrmRelPedido rel;
    rel.QRLblTitulo->texto = u("Devolução");
    rel.QRMdRel.defineDados(Dados({u("cdProduto"), u("nrQtd"), u("vlUnitario"), u("nmProduto"), u("cdFabricante"), u("dsReferencia"),
                                   u("vlValor"), u("vlDesconto"), u("vlAcrescimo"), u("cdPessoa"), u("dsUnidade"), u("dtEmissao")},
                                  {{10, 2.0, 5.0, u("COLA"), u("789"), u("R1"), 10.0, 1.0, 0.5, 7, u("UN"), QDate(2026, 3, 16)}}));
    const auto p = rel.QRMdRel.monta();
    zv::teste::fotoPagina(*p, 0, u("relpedido.png"));
    EXPECT_EQ(p->textosDe(u("QRLblPrograma")), QStringList({u("RUA DA LOJA 1")}));
    EXPECT_EQ(p->textosDe(u("QrlAcreDesc")), QStringList({u("1,00")}));
    EXPECT_EQ(p->textosDe(u("QrlTotalG")), QStringList({u("9,00")}));
}

