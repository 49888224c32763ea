#include "TesteComissao.h"
#include "frame/session/EstadoLogin.h"
#include "payables/comissao/SqlComissao.h"

using namespace zv::teste;

namespace {

// Page 1 of the commission screen over the month of May 2024.
class GrupoComissao : public TesteComissao {
protected:
    void SetUp() override
    {
        TesteComissao::SetUp();
        cenario();
        t = abre();
        ASSERT_NE(t, nullptr);
        periodo(t->DtInicial, t->DtFinal, maio(1), maio(31));
    }
    TFrmImpComissao* t = nullptr;
};

// The rows of a detailed list as "document|value|commission".
QStringList linhas(const zv::rel::ModeloPaginas& m)
{
    const QStringList docs = m.textosDe(QStringLiteral("QRDBText4")), valores = m.textosDe(QStringLiteral("QRExpr2")),
                      comissoes = m.textosDe(QStringLiteral("QRExpr5"));
    QStringList r;
    for (int i = 0; i < docs.size(); ++i)
        r << docs[i] + u8"|" + valores.value(i) + u8"|" + comissoes.value(i);
    return r;
}

} // namespace

TEST_F(GrupoComissao, PorVendaUmaSemValorLiquidoDaComissaoZero)
{
    escolhe(t->CbxNome, u("ANA VENDEDORA"));
    const auto previas = imprime(t, u("comissao_por_venda.png"));
    ASSERT_EQ(previas.size(), 2u); // the sales, then the returns
    const auto& vendas = *previas[0];
    EXPECT_EQ(vendas.textosDe(u("QRLblTitulo")).value(0), u("Relatório de Comissões das Vendas alíquotas por Grupo"));
    EXPECT_EQ(vendas.textosDe(u("QrlDados")).value(0), u("Nome: ANA VENDEDORA          Período 01/05/2024 a 31/05/2024"));
    // By emission date and customer: V4 and V1 on the 10th, V2 (net 0) on the 12th with no commission.
    EXPECT_EQ(linhas(vendas), (QStringList{u("V4|200,00|10,00"), u("V1|100,00|5,00"), u("V2|0,00|0,00")}));
    EXPECT_EQ(vendas.textosDe(u("QRExpr6")), QStringList{u("300,00")});
    EXPECT_EQ(vendas.textosDe(u("QRExpr7")), QStringList{u("15,00")});
    EXPECT_TRUE(vendas.textosDe(u("QRExpr3")).isEmpty()); // due dates not printed
    EXPECT_TRUE(vendas.textosDe(u("QrlSupervisor")).isEmpty());

    // The return, at the average of its group's rates: 30,00 × (3 + 6 + 9) / 300.
    const auto& devolucoes = *previas[1];
    EXPECT_EQ(devolucoes.textosDe(u("QRLblTitulo")).value(0), u("Relatório de Comissões (Devoluções) "));
    EXPECT_EQ(linhas(devolucoes), QStringList{u("D1|30,00|1,80")});
    EXPECT_EQ(devolucoes.textosDe(u("QRLabel10")), QStringList{u("Faturamento:")});
}

TEST_F(GrupoComissao, PorVendaSemOsServicosQuandoConfigurado)
{
    insere(u("Aliquotas"), {{"dsCodTributacao", u("SV")}, {"dsFlag", u("S")}});
    grupo(2, u("SERVICOS"), 0, 0, 0, 200, u("SV"));
    itemVenda(u("V1"), 10, u("E"), 200, 1, 20);
    sql(u("UPDATE Configuracao SET filtrarComissaoServico = 1"));
    EXPECT_EQ(zv::pagar::getValorServico(db(), u("V1"), 10, u("E")), zv::Currency::deTexto(u("20")));
    EXPECT_EQ(zv::pagar::getValorServico(db(), u("V3"), 10, u("E")), zv::Currency{});

    escolhe(t->CbxNome, u("ANA VENDEDORA"));
    const auto previas = imprime(t, u("comissao_servico.png"));
    ASSERT_FALSE(previas.empty());
    // V1's base leaves out the 20,00 of services: 80,00 at the stored 5 %.
    EXPECT_EQ(linhas(*previas[0]).value(1), u("V1|80,00|4,00"));
}

TEST_F(GrupoComissao, PeloRecebimentoListaAParcelaPagaDeClienteSemEndereco)
{
    opcao(t->RadioGroup1, 1);
    escolhe(t->CbxNome, u("ANA VENDEDORA"));
    const auto previas = imprime(t, u("comissao_recebimento.png"));
    ASSERT_EQ(previas.size(), 3u); // instalments, payment forms, returns
    const auto& parcelas = *previas[0];
    EXPECT_EQ(parcelas.textosDe(u("QRLblTitulo")).value(0), u("Relatório de Comissões pelos Recebimentos"));
    // Customer 11 has no address row and is listed, once; 10,00 × 100,00 / 200,00.
    EXPECT_EQ(linhas(parcelas), QStringList{u("V4|100,00|5,00")});
    EXPECT_EQ(parcelas.textosDe(u("QRDBText2")), QStringList{u("CLIENTE DOIS")});

    const auto& formas = *previas[1];
    EXPECT_EQ(formas.textosDe(u("QRDBText1")), QStringList{u("FERRAGENS")});
    EXPECT_EQ(formas.textosDe(u("QRDBText2")), QStringList{u("Parcelado")});
    EXPECT_EQ(formas.textosDe(u("QRDBText3")), QStringList{u("100,00")});
    EXPECT_EQ(formas.textosDe(u("QRDBText4")), QStringList{u("5,00")});
}

TEST_F(GrupoComissao, PeloRecebimentoSemBaseNaoHaComissao)
{
    // A sale whose value less discount is zero: its paid instalment earns nothing.
    lancamento(u("V6"), 10, u("E"), 20, maio(5), "40", "2", 100, {{u("vlDesconto"), dinheiro("40")}});
    parcela(u("V6"), 10, u("E"), 1, "10", maio(6), maio(6));
    caixa(u("V6"), 10, u("E"), maio(5), "0");
    opcao(t->RadioGroup1, 1);
    escolhe(t->CbxNome, u("ANA VENDEDORA"));
    const auto previas = imprime(t, u("comissao_recebimento_zero.png"));
    ASSERT_FALSE(previas.empty());
    EXPECT_EQ(linhas(*previas[0]), (QStringList{u("V6|10,00|0,00"), u("V4|100,00|5,00")}));
    // Nor in the grouping by payment form, which allocates by the share of the sale's net value.
    ASSERT_EQ(previas.size(), 3u);
    EXPECT_EQ(previas[1]->textosDe(u("QRDBText2")), (QStringList{u("A Vista"), u("Parcelado")}));
    EXPECT_EQ(previas[1]->textosDe(u("QRDBText3")), (QStringList{u("0,00"), u("100,00")}));
    EXPECT_EQ(previas[1]->textosDe(u("QRDBText4")), (QStringList{u("0,00"), u("5,00")}));
}

TEST_F(GrupoComissao, ResumoDescontaAsDevolucoes)
{
    // BETO's returns exceed his sales: no difference and no commission.
    lancamento(u("D2"), 10, u("G"), 21, maio(21), "150", "0", 100);
    t->chkbxGrupoSintetico->setChecked(true);
    escolhe(t->CbxNome, u("<<Todos>>"));
    const auto previas = imprime(t, u("comissao_resumo.png"));
    ASSERT_EQ(previas.size(), 1u);
    const auto& m = *previas[0];
    EXPECT_EQ(m.textosDe(u("QRLblTitulo")).value(0), u("RESUMO DAS VENDAS(Por Vendas)"));
    EXPECT_EQ(m.textosDe(u("QrlDados")).value(0), u("Período de 01/05/2024 à 31/05/2024"));
    EXPECT_EQ(m.textosDe(u("NMPESSOA")), (QStringList{u("ANA VENDEDORA"), u("BETO VENDEDOR")}));
    EXPECT_EQ(m.textosDe(u("VLVENDAS")), (QStringList{u("300,00"), u("100,00")}));
    EXPECT_EQ(m.textosDe(u("VLDEVOLUCOES")), (QStringList{u("30,00"), u("150,00")}));
    EXPECT_EQ(m.textosDe(u("DIFERENCA")), (QStringList{u("270,00"), u("0,00")}));
    // ANA: 17,00 on the sales (V2 at its 4 % of the gross value) less 1,80 on the return; BETO:
    // 4,00 − 9,00 gives none.
    EXPECT_EQ(m.textosDe(u("VLCOMISSAO")), (QStringList{u("15,20"), u("0,00")}));
    EXPECT_EQ(m.textosDe(u("QrlTotVLCOMISSAO")), QStringList{u("15,20")});

    // By receipt, one salesperson.
    opcao(t->RadioGroup1, 1);
    escolhe(t->CbxNome, u("ANA VENDEDORA"));
    const auto recebimento = imprime(t, u("comissao_resumo_recebimento.png"));
    ASSERT_EQ(recebimento.size(), 1u);
    EXPECT_EQ(recebimento[0]->textosDe(u("QRLblTitulo")).value(0), u("RESUMO DAS VENDAS(Por Recebimentos)"));
    EXPECT_EQ(recebimento[0]->textosDe(u("VLVENDAS")), QStringList{u("100,00")});
    EXPECT_EQ(recebimento[0]->textosDe(u("VLCOMISSAO")), QStringList{u("3,20")});
}

TEST_F(GrupoComissao, OficinaPorMecanicoSemPrecoNaoFalha)
{
    EstadoLogin().DescontoOs = u("S");
    lancamento(u("V5"), 10, u("E"), 20, maio(14), "100", "10", 0);
    insere(u("Orcamento"), {{"nrOrcamento", 500}, {"cdCliente", 10}, {"dsLancamento_1", u("V5")}, {"nrObjeto", 1},
                            {"dsImpresso", u("S")}, {"dtEmissao", maio(14)}, {"dtEntrega", maio(15)}});
    const struct {
        int item;
        double qtd, preco, desconto;
        const char* comissao;
        const char* situacao;
        int mecanico;
    } itens[] = {{1, 2, 50, 10, "8", "", 22}, {2, 1, 0, 0, "3", "", 22}, {3, 1, 70, 0, "7", "C", 22}, {4, 1, 30, 0, "1", "", 21}};
    for (const auto& i : itens)
        insere(u("IteOrcamento"), {{"nrOrcamento", 500}, {"cdIteLcto", i.item}, {"nrQtd", i.qtd}, {"vlPreco", i.preco},
                                   {"valorDesconto", i.desconto}, {"vlComissao", dinheiro(i.comissao)},
                                   {"dsSituacao", u(i.situacao)}, {"cdComissao", i.mecanico}});
    opcao(t->RgComissoes, 1);
    escolhe(t->CbxNome, u("CAIO MECANICO"));
    const auto previas = imprime(t, u("comissao_oficina.png"));
    ASSERT_EQ(previas.size(), 1u); // no returns list for the workshop
    const auto& m = *previas[0];
    EXPECT_EQ(m.textosDe(u("QRLblTitulo")).value(0), u("Relatório de Comissões (Serviços)"));
    EXPECT_EQ(m.textosDe(u("QrlDados")).value(0), u("Mecânico/Técnico: CAIO MECANICO          Período 01/05/2024 a 31/05/2024"));
    // Item 1: 2 × (50 − 10) with 8,00 less its 20 % discount share; item 2 has no price and earns
    // nothing; item 3 is cancelled; item 4 is another mechanic's. One line for the order.
    EXPECT_EQ(linhas(m), (QStringList{u("500|80,00|6,40")}));
    EXPECT_EQ(m.textosDe(u("QRDBText2")).value(0), u("CLIENTE UM"));

    // The parts BETO requested that no mechanic is credited with, at the sale's 10 %.
    insere(u("IteOrcamento"), {{"nrOrcamento", 500}, {"cdIteLcto", 5}, {"nrQtd", 2.0}, {"vlPreco", 20.0},
                               {"valorDesconto", 0.0}, {"cdpessoa", 21}});
    opcao(t->RGMecancioRequisitante, 1);
    escolhe(t->CbxNome, u("BETO VENDEDOR"));
    const auto pecas = imprime(t, u("comissao_requisitante"));
    ASSERT_EQ(pecas.size(), 1u);
    EXPECT_EQ(pecas[0]->textosDe(u("QRLblTitulo")).value(0), u("Relatório de Comissões (Peças)"));
    EXPECT_EQ(linhas(*pecas[0]), QStringList{u("500|40,00|4,00")});
}

// Two services of one order that earned the same commission are two commissions: the mechanic's
// line and "Comissão:" add both, not one of them.
TEST_F(GrupoComissao, OficinaSomaComissoesIguaisDeUmaOrdem)
{
    EstadoLogin().DescontoOs = u("S");
    lancamento(u("V5"), 10, u("E"), 20, maio(14), "130", "10", 0);
    insere(u("Orcamento"), {{"nrOrcamento", 500}, {"cdCliente", 10}, {"dsLancamento_1", u("V5")}, {"nrObjeto", 1},
                            {"dsImpresso", u("S")}, {"dtEmissao", maio(14)}, {"dtEntrega", maio(15)}});
    const struct {
        int item;
        double preco;
        const char* comissao;
    } itens[] = {{1, 50, "5"}, {2, 50, "5"}, {3, 30, "3"}};
    for (const auto& i : itens)
        insere(u("IteOrcamento"), {{"nrOrcamento", 500}, {"cdIteLcto", i.item}, {"nrQtd", 1.0}, {"vlPreco", i.preco},
                                   {"valorDesconto", 0.0}, {"vlComissao", dinheiro(i.comissao)}, {"cdComissao", 22}});
    opcao(t->RgComissoes, 1);
    escolhe(t->CbxNome, u("CAIO MECANICO"));
    const auto previas = imprime(t, u("comissao_oficina_iguais.png"));
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_EQ(linhas(*previas[0]), QStringList{u("500|130,00|13,00")});
    EXPECT_TRUE(previas[0]->textos().contains(u("13,00")));
}
