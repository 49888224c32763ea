// The helpers around the NF-e import: freight spreading, bonus items, the freight column, the CST 20
// values, the access key and the item change file.
#include "frame/data/Conexoes.h"
#include "TextoTeste.h"
#include "platform/db/Consulta.h"
#include "receipt/xml/AlteracaoNotaXML.h"
#include "receipt/xml/AuxiliaresXML.h"
#include "TesteBanco.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zv::recebimento;
using zv::teste::moeda;

namespace {

TItensEntrada item(int cd, double qtd, const char* unitario, const char* cfop = "1102")
{
    TItensEntrada i;
    TDOMProduto p;
    p.setcdProduto(cd);
    i.setproduto(p);
    i.setqtd(qtd);
    i.setvlUnitarioBruto(moeda(unitario));
    i.setvlProduto(moeda(unitario) * qtd);
    i.setcfop(QString::fromLatin1(cfop));
    return i;
}

} // namespace

// FOB: each line takes (freight bill + invoice freight) / products total of its own value, so the
// lines add up to the freight; the freight bill is never a percentage of the unit price. Other
// modes clear it.
TEST(XmlAuxiliares, RateioDoConhecimentoPelaParticipacao)
{
    QList<TItensEntrada> itens{item(1, 5, "20,00"), item(2, 2, "50,00"), item(3, 1, "0,00")};
    itens[2].setvlFrete(moeda("3,00")); // no product value: keeps its freight
    RateioFrete d;
    d.conhecimento = moeda("5,00");
    d.frete = moeda("15,00");
    d.totalProdutos = moeda("200,00");
    d.tpFrete = 1;
    xml::ratiarConhecimentoFrete(itens, d);
    EXPECT_EQ(itens[0].vlFrete(), moeda("10,00")); // 20 × 20/200 × 5 units
    EXPECT_EQ(itens[1].vlFrete(), moeda("10,00")); // 20 × 50/200 × 2 units
    EXPECT_EQ(itens[2].vlFrete(), moeda("3,00"));

    d.totalProdutos = zv::Currency();
    xml::ratiarConhecimentoFrete(itens, d);
    EXPECT_TRUE(itens[0].vlFrete().ehZero());

    d.tpFrete = 0;
    xml::ratiarConhecimentoFrete(itens, d);
    for (const TItensEntrada& i : itens)
        EXPECT_TRUE(i.vlFrete().ehZero());
}

TEST(XmlAuxiliares, BonificacaoFreteECst20)
{
    const QList<TItensEntrada> itens{item(1, 1, "10,00", "2910"), item(2, 1, "7,00", "1910"), item(3, 1, "5,00", "2911")};
    EXPECT_EQ(xml::getTotalItensBonificados(itens), moeda("17,00"));

    // total − products + discount − IPI − ST − insurance.
    EXPECT_TRUE(xml::ZerarFrete({101, 100, 0, 0, 0, 0}));
    EXPECT_FALSE(xml::ZerarFrete({111, 100, 0, 5, 4, 0.5}));
    EXPECT_TRUE(xml::ZerarFrete({110, 100, 0, 5, 4, 0}));

    xml::ValoresCST020 v{10, 10, 0, 0, 80, 14.4, 18};
    xml::Calculo_CST020(v);
    EXPECT_DOUBLE_EQ(v.pRedBC, 20);
    xml::ValoresCST020 w{10, 10, 20, 25, 0, 0, 12};
    xml::Calculo_CST020(w);
    EXPECT_DOUBLE_EQ(w.vBC, 60);   // (100 − 20) × 75 %
    EXPECT_DOUBLE_EQ(w.vICMS, 7.2);
}

class XmlAuxiliaresBanco : public zv::teste::TesteBanco {};

// The access key counts only on entry launches.
TEST_F(XmlAuxiliaresBanco, ChaveJaLancada)
{
    zv::db::executa(db(), QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsCFOP, nrChvAcesso) VALUES "
                                         "('1', 10, 'C', '1102', 'K1'), ('2', 10, 'E', '5102', 'K2')"));
    EXPECT_TRUE(xml::chaveAcessoJaLancada(QStringLiteral("K1")));
    EXPECT_FALSE(xml::chaveAcessoJaLancada(QStringLiteral("K2")));
    EXPECT_FALSE(xml::chaveAcessoJaLancada(QStringLiteral("K3")));
}

// One JSON object per item and line, members in the record's order, in the program folder.
TEST_F(XmlAuxiliaresBanco, ArquivoDeAlteracoesDaNota)
{
    TItensEntrada i = item(12, 1, "1,00", "1403");
    i.setpercMVAST(moeda("35,5"));
    i.setvlVarejo(moeda("12,90"));
    i.setvlAtacado(moeda("11"));
    i.setmarkupV(1.5);
    i.setmarkupA(1.25);
    i.setfatorConversao(12);
    QList<TAlteracaoNotaXML> r{TAlteracaoNotaXML::doItem(i), TAlteracaoNotaXML::doItem(item(7, 1, "1,00", "2102"))};
    EXPECT_EQ(arquivoAlteracaoNota(), QDir(pasta()).filePath(QStringLiteral("AlteracaoNotaEntrada.txt")));
    gravaAlteracoesNota(r);
    QFile f(arquivoAlteracaoNota());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\"mvast\":35.5,\"fatorConversao\":12,\"markupVarejo\":1.5,\"cfop\":\"1403\",\"markupAtacado\":1.25,"
                                      "\"cdProduto\":12,\"precoVarejo\":12.9,\"precoAtacado\":11}\r\n"
                                      "{\"mvast\":0,\"fatorConversao\":0,\"markupVarejo\":0,\"cfop\":\"2102\",\"markupAtacado\":0,"
                                      "\"cdProduto\":7,\"precoVarejo\":0,\"precoAtacado\":0}\r\n"));
    f.close();
    // Rewritten whole.
    gravaAlteracoesNota({});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().isEmpty());
}
