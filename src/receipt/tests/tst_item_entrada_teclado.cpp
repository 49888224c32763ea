// A goods-receipt line typed with the keyboard alone, as a new store's clerk types it: the product's
// code and Enter, "Qtd Nota" and Tab, Tab on to "Pre Unitário", the price and Tab, then the line
// confirmed from the wholesale price. The purchase unit starts as the product's, the stock quantity
// follows the invoice quantity whichever box was left last, and the typed price stays. The access
// key asked before a model-55 save names the field it asks for.
#include "receipt/painel/ItemEntradaTela.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using zv::teste::EntradaTelaTeste;

namespace {

class ItemEntradaTeclado : public EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        abre(10);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        tela->EdtCfop->setText(QStringLiteral("1102"));
        tela->EdtTotalProdutos->setText(QStringLiteral("41,00"));
    }
    // The product's code typed in "Código" and Enter.
    void codigoEEnter(const QString& codigo)
    {
        tela->EdtCodigo->setFocus(Qt::TabFocusReason);
        zv::teste::digita(tela->EdtCodigo, codigo);
        zv::teste::tecla(tela->EdtCodigo, Qt::Key_Return);
        zv::teste::processa();
    }
    // The line confirmed by leaving the wholesale price for the next product's code.
    void confirmaPeloAtacado()
    {
        tela->EdtPVenda_A->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        tela->EdtCodigo->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
    }
    // Focus on `campo`, the text typed over it, and Tab.
    void digitaETab(QWidget* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->selectAll();
        zv::teste::digita(campo, texto);
        zv::teste::tecla(campo, Qt::Key_Tab);
        zv::teste::processa();
    }
};

} // namespace

TEST_F(ItemEntradaTeclado, LinhaConfirmadaComQtdNotaEPrecoDigitadosComTab)
{
    codigoEEnter(QStringLiteral("1"));
    ASSERT_EQ(tela->EdtCdCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(tela->CbxUnidadeCompra->currentText(), QStringLiteral("UN")) << "the product's unit proposed";

    digitaETab(tela->EdtQtdNota, QStringLiteral("10"));
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("10,00"));
    // Tab on through the purchase boxes, as they stand, to the unit price.
    for (QWidget* w : {static_cast<QWidget*>(tela->CbxUnidadeCompra), static_cast<QWidget*>(tela->EdtQtdEmbalagem),
                       static_cast<QWidget*>(tela->EdtPrecoEmbalagem), static_cast<QWidget*>(tela->CbxUnidade)}) {
        w->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        zv::teste::tecla(w, Qt::Key_Tab);
        zv::teste::processa();
    }
    digitaETab(tela->EdtPCompra, QStringLiteral("4,10"));
    // Back to "Qtd Nota", now 12, and left again: the quantity follows, the typed price stays.
    digitaETab(tela->EdtQtdNota, QStringLiteral("12"));
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("12,00"));
    EXPECT_EQ(tela->EdtPCompra->text(), QStringLiteral("4,10000"));

    mensagens().responde({true}); // "Confirma o lançamento desse produto?"
    confirmaPeloAtacado();
    ASSERT_EQ(tela->listaItens.size(), 1) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Digite um valor maior que 0 (zero) para a quantidade!")));
    EXPECT_DOUBLE_EQ(tela->listaItens.at(0).qtd(), 12);
    EXPECT_DOUBLE_EQ(tela->listaItens.at(0).vlUnitario().paraDouble(), 4.1);
    EXPECT_EQ(tela->listaItens.at(0).und_Compra(), QStringLiteral("UN"));
    zv::teste::foto(tela.get(), QStringLiteral("entrada-linha-teclado.png"));
}

// A malformed number typed in an item box and left with Tab is refused naming the box: the text
// stays, the focus stays and no line is confirmed from it, never as 0; a valid one goes on.
TEST_F(ItemEntradaTeclado, NumeroMalformadoNoItemRecusadoPeloCampo)
{
    codigoEEnter(QStringLiteral("1"));
    ASSERT_EQ(tela->EdtCdCodigo->text(), QStringLiteral("1"));
    digitaETab(tela->EdtQtdNota, QStringLiteral("10"));
    digitaETab(tela->EdtPCompra, QStringLiteral("4,10"));
    const struct {
        QLineEdit* caixa;
        const char* nome;
        const char* valido; // typed afterwards: taken
    } casos[] = {{tela->EdtDespesasItem, "Desp. Acess.", "2"}, {tela->EdtAliquotaIpi, "Ipi %", "2"}, {tela->EdtPVenda, "P. Varejo", "99,90"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens().limpa();
        digitaETab(c.caixa, QStringLiteral("250,,00"));
        const QString recusa = QStringLiteral("\"250,,00\" não é um valor válido no campo \"%1\".").arg(QString::fromUtf8(c.nome));
        EXPECT_TRUE(mensagens().textos().join(u'|').contains(recusa)) << mensagens().textos().join(u'|').toStdString();
        EXPECT_EQ(c.caixa->text(), QStringLiteral("250,,00"));
        EXPECT_EQ(QApplication::focusWidget(), c.caixa);
        // Going on to confirm the line: the box keeps the focus, nothing confirmed.
        mensagens().responde({true});
        tela->EdtPVenda_A->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        EXPECT_EQ(QApplication::focusWidget(), c.caixa);
        EXPECT_TRUE(tela->listaItens.isEmpty());
        mensagens().limpa();
        digitaETab(c.caixa, QString::fromLatin1(c.valido));
        EXPECT_FALSE(mensagens().textos().join(u'|').contains(QStringLiteral("não é um valor válido")))
            << mensagens().textos().join(u'|').toStdString();
        EXPECT_NE(QApplication::focusWidget(), c.caixa);
    }
    mensagens().responde({true}); // "Confirma o lançamento desse produto?"
    confirmaPeloAtacado();
    ASSERT_EQ(tela->listaItens.size(), 1) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    EXPECT_DOUBLE_EQ(tela->listaItens.at(0).vlUnitario().paraDouble(), 4.1);
}

// The access-key question of an NF-e receipt confirmed without its key: the dialog's title, the
// field's name and its rule; a key typed goes into the receipt, its issuer's alphanumeric CNPJ in
// capitals, and a letter outside the CNPJ is not taken.
TEST_F(ItemEntradaTeclado, ChaveDeAcessoPedidaPeloNome)
{
    EstadoLogin().habilitaLoteValidade = false;
    tela->EdtModelo->setText(QStringLiteral("55"));
    QStringList vistos;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QLatin1String("InputQueryEx"))
            return;
        vistos << d->windowTitle();
        for (const QLabel* l : d->findChildren<QLabel*>())
            vistos << l->text();
        zv::teste::foto(d, QStringLiteral("entrada-chave-acesso.png"));
        auto* chave = zv::teste::acha<QLineEdit>(d, QStringLiteral("EdtChaveAcesso"));
        zv::teste::digita(chave, QStringLiteral("352612") + QStringLiteral("12abc345000199") + QStringLiteral("55x001000000123112345678x0"));
        d->accept();
    });
    espera.start();
    // Confirming the receipt asks for the key first; what the later checks say does not matter here.
    zv::teste::clica(zv::teste::acha<QPushButton>(tela.get(), QStringLiteral("BtnConfirmar")));
    espera.stop();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Insira a chave de acesso da NF-e importada"), QStringLiteral("Chave de acesso da NF-e"),
                                   QStringLiteral("Somente números e tamanho igual a 44:")}));
    EXPECT_EQ(tela->EdtChave->text(), QStringLiteral("35261212ABC34500019955001000000123112345678") + QStringLiteral("0"));
}
