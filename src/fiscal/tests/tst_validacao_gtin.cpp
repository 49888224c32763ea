#include "fiscal/utilitarios/InutilizaNF.h"
#include "fiscal/utilitarios/ValidacaoGtin.h"

#include "LojaTeste.h"
#include "Tela.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

using namespace zv::fiscal;

class ValidacaoGtinTeste : public LojaTeste {
protected:
    void produto(int cd, const QString& fabricante, const QString& cean, const char* ativo = "S")
    {
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cd}, {QStringLiteral("cdFabricante"), fabricante},
                                           {QStringLiteral("cEAN"), cean}, {QStringLiteral("dsAtivo"), QString::fromLatin1(ativo)}});
    }
};

TEST_F(ValidacaoGtinTeste, QuaisProdutosSaoValidados)
{
    produto(1, QStringLiteral("7891000315507"), QString());  // valid EAN-13
    produto(2, QStringLiteral("2345678"), QString());        // 7 characters beginning with 2: never checked
    produto(3, QStringLiteral("1234567"), QString());        // 7 characters: checked
    produto(4, QStringLiteral("7891000315508"), QString(), "N"); // inactive
    produto(5, QStringLiteral("123456"), QStringLiteral("1")); // short: not checked
    QList<int> codigos;
    for (const ProdutoGtin& p : produtosGtin(db()))
        codigos << p.cdProduto;
    EXPECT_EQ(codigos, (QList<int>{1, 3}));
}

TEST_F(ValidacaoGtinTeste, LinhasDeCadaCodigo)
{
    EXPECT_TRUE(validaProdutoGtin({1, QStringLiteral("7891000315507"), QString()}).isEmpty());
    auto l = validaProdutoGtin({2, QStringLiteral("7891000315507"), QStringLiteral("7891000315508")});
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].ceanTrib.isEmpty());
    EXPECT_EQ(l[0].cean, QStringLiteral("7891000315508"));
    EXPECT_FALSE(l[0].mensagem.isEmpty());
    l = validaProdutoGtin({3, QStringLiteral("1234567"), QStringLiteral("99")});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].ceanTrib, QStringLiteral("1234567"));
    EXPECT_EQ(l[1].cean, QStringLiteral("99"));
    QString m;
    EXPECT_TRUE(validaGtin(QStringLiteral("789.1000.315-507"), m));
}

TEST_F(ValidacaoGtinTeste, TelaValidaCadastroEUmCodigo)
{
    produto(1, QStringLiteral("7891000315507"), QStringLiteral("7891000315508"));
    produto(2, QStringLiteral("1234567"), QString());
    auto tela = std::make_unique<TFrmInutilizaNF>();
    zv::teste::clica(tela->BitBtn2);
    ASSERT_EQ(tela->sgProdutos->rowCount(), 3);
    EXPECT_EQ(tela->sgProdutos->item(0, 1)->text(), QStringLiteral("cEANTrib"));
    EXPECT_EQ(tela->sgProdutos->item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(tela->sgProdutos->item(1, 2)->text(), QStringLiteral("7891000315508"));
    EXPECT_EQ(tela->sgProdutos->item(2, 1)->text(), QStringLiteral("1234567"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Processo finalizado."));
    zv::teste::foto(tela.get(), QStringLiteral("validacao-gtin.png"));

    zv::teste::digita(tela->edDocto, QStringLiteral("78a91000315507"));
    EXPECT_EQ(tela->edDocto->text(), QStringLiteral("7891000315507")); // digits only
    zv::teste::clica(tela->btnValidar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("GTIN ok!"));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));

    // A code pasted with separators is reduced to its digits and judged.
    const struct {
        const char* colado;
        const char* fica;
        const char* mensagem;
    } colagens[] = {
        {"7891000.315507", "7891000315507", "GTIN ok!"},
        {"7.891.000/315-507", "7891000315507", "GTIN ok!"},
        {"789.1000.315508", "7891000315508", nullptr},
    };
    for (const auto& c : colagens) {
        SCOPED_TRACE(c.colado);
        tela->edDocto->clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.colado));
        zv::teste::tecla(tela->edDocto, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tela->edDocto->text(), QString::fromLatin1(c.fica));
        mensagens().limpa();
        zv::teste::clica(tela->btnValidar);
        ASSERT_EQ(mensagens().textos().size(), 1);
        if (c.mensagem)
            EXPECT_EQ(mensagens().ultimo(), QString::fromLatin1(c.mensagem));
        else
            EXPECT_NE(mensagens().ultimo(), QStringLiteral("GTIN ok!"));
        EXPECT_FALSE(mensagens().ultimo().contains(QStringLiteral("não informado")));
    }
}
