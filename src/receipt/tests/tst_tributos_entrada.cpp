// The item tax detail of the goods receipt: the fields of one item, the per-unit values (0,00 for
// an item without quantity), the navigation and the dialog kept by the receipt screen.
#include "EntradaTelaTeste.h"
#include "Tela.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/tributos/CamposTributarios.h"
#include "receipt/tributos/InfoTributariaEntrada.h"

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTimer>

using namespace zv::recebimento;
using zv::Currency;

namespace {

// Builds an item bought in its stock unit: purchased and stock quantity are equal and the factor
// is 1. IPI of 6,00 and ICMS ST of 3,60 are fixed, so only the quantity and the ICMS vary between
// cases; the per-unit values expected below follow from them.
TItensEntrada itemTributario(int cd, const char* nome, double qtd, const char* icms)
{
    TItensEntrada i;
    i.setproduto(TDOMProduto(cd, QString::fromUtf8(nome)));
    i.setqtd(qtd);
    i.setqtd_Compra(qtd);
    i.setfatorConversao(1);
    i.setvlICMS(Currency::deTexto(QString::fromLatin1(icms)));
    i.setvlIPI(Currency::deTexto(QStringLiteral("6,00")));
    i.setvlICMSST(3.6);
    i.setcfop(QStringLiteral("1102"));
    return i;
}

// Searches the list in order and returns the text of the first field with that name. A missing
// name records a non-fatal failure and yields an empty string, so the remaining checks of the test
// still run.
QString campo(const QList<CampoTributario>& campos, const char* nome)
{
    for (const CampoTributario& c : campos)
        if (c.nome == QLatin1String(nome))
            return c.texto;
    ADD_FAILURE() << "sem o campo " << nome;
    return {};
}

} // namespace

TEST(CamposTributarios, ValoresPorUnidadeEQuantidades)
{
    // Each line total is divided by the quantity of 12: 21,60 / 12 = 1,80 for ICMS, 6,00 / 12 =
    // 0,50 for IPI and 3,60 / 12 = 0,30 for ICMS ST.
    const QList<CampoTributario> doze = camposTributarios(itemTributario(1, "ARROZ", 12, "21,60"));
    EXPECT_EQ(campo(doze, "edtValorICMS"), QStringLiteral("R$ 21,60"));
    EXPECT_EQ(campo(doze, "edtValorICMSUnit"), QStringLiteral("R$ 1,80"));
    EXPECT_EQ(campo(doze, "edtValorIPIUnit"), QStringLiteral("R$ 0,50"));
    EXPECT_EQ(campo(doze, "edtValorICMSSTUnit"), QStringLiteral("R$ 0,30"));
    EXPECT_EQ(campo(doze, "edtCodigo"), QStringLiteral("1"));
    EXPECT_EQ(campo(doze, "edtCFOP"), QStringLiteral("1102"));

    // Two boxes of six: bought 2, factor 6, 12 in the stock unit; a purchase price with five decimals.
    TItensEntrada caixas = itemTributario(2, "FEIJAO", 12, "0");
    caixas.setqtd_Compra(2);
    caixas.setfatorConversao(6);
    caixas.setvlUnitarioCompra(Currency::deTexto(QStringLiteral("1,2345")));
    caixas.setmargemVarejo(12.5);
    const QList<CampoTributario> c = camposTributarios(caixas);
    EXPECT_EQ(campo(c, "edtQtdCompra"), QStringLiteral("2"));
    EXPECT_EQ(campo(c, "edtFator"), QStringLiteral("6"));
    EXPECT_EQ(campo(c, "edtQtdCalc"), QStringLiteral("12"));
    EXPECT_EQ(campo(c, "edtPrecoCompra"), QStringLiteral("R$ 1,23450"));
    EXPECT_EQ(campo(c, "edtMargemV"), QStringLiteral("12,5"));
}

TEST(CamposTributarios, QuantidadeZeroMostraZeroPorUnidadeEPreencheTudo)
{
    const QList<CampoTributario> zero = camposTributarios(itemTributario(3, "SAL", 0, "21,60"));
    for (const char* nome : {"edtValorICMSUnit", "edtValorICMSSTUnit", "edtValorIPIUnit"})
        EXPECT_EQ(campo(zero, nome), QStringLiteral("R$ 0,00")) << nome;
    // Every later field is the item's own, never the previous item's.
    EXPECT_EQ(campo(zero, "edtValorICMSST"), QStringLiteral("R$ 3,60"));
    EXPECT_EQ(campo(zero, "edtValorIPI"), QStringLiteral("R$ 6,00"));
    // The helper sets no insurance, so an untouched amount has to show as zero money, not as an
    // empty text.
    EXPECT_EQ(campo(zero, "edtValorSeguro"), QStringLiteral("R$ 0,00"));
}

TEST(CamposTributarios, FormatosNumeroEMoeda)
{
    // At most four decimals, rounded (0.123456 gives 0,1235), without trailing zeros and without a
    // thousands separator, which the money format below does have.
    const struct {
        double valor;
        const char* texto;
    } numeros[] = {{12.5, "12,5"}, {3, "3"}, {0.123456, "0,1235"}, {1234.5, "1234,5"}, {0, "0"}, {-2.25, "-2,25"}};
    for (const auto& n : numeros)
        EXPECT_EQ(numeroN(n.valor), QString::fromLatin1(n.texto)) << n.valor;
    EXPECT_EQ(moedaM2(Currency::deTexto(QStringLiteral("1234,56"))), QStringLiteral("R$ 1.234,56"));
    // The minus sign goes before the currency symbol, not before the digits.
    EXPECT_EQ(moedaM2(Currency::deTexto(QStringLiteral("-1,5"))), QStringLiteral("-R$ 1,50"));
}

class InfoTributariaTela : public zv::teste::EntradaTelaTeste {};

TEST_F(InfoTributariaTela, NavegaPelosItensEAtualizaPeloCliqueNaGrade)
{
    QList<TItensEntrada> itens{itemTributario(1, "ARROZ", 12, "21,60"), itemTributario(2, "FEIJAO", 0, "5,00")};
    // The dialog takes a function that returns the items, not the list itself. The lambda captures
    // the list by reference, so the list is declared first and outlives the dialog.
    TfrmInfoTributariaEntrada d([&] { return itens; });
    const auto texto = [&](const char* nome) { return d.campo(QString::fromLatin1(nome))->text(); };
    // Without an item there is nothing to fill in, and the result says so.
    EXPECT_FALSE(d.preencherCampos(nullptr));
    d.BtnMdUltimoClick();
    EXPECT_EQ(texto("edtCodigo"), QStringLiteral("2"));
    EXPECT_EQ(texto("edtValorICMSUnit"), QStringLiteral("R$ 0,00"));
    d.BtnMdProximoClick(); // past the last: the last again
    EXPECT_EQ(d.ponteiro, 1);
    // From index 1 the first step back reaches 0 and the second stays there.
    d.BtnMdAnteriorClick();
    d.BtnMdAnteriorClick();
    EXPECT_EQ(d.ponteiro, 0);
    EXPECT_EQ(texto("edtValorICMSUnit"), QStringLiteral("R$ 1,80"));
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();

    // From the receipt screen: the popup item opens the current row's item; the dialog stays with
    // the screen and a click on another row shows that row's item.
    defineInfoTributaria(&TfrmInfoTributariaEntrada::abre);
    abre();
    tela->EdtLancto->setText(QStringLiteral("55"));
    // The result must be a valid index before listaItens[0] is touched below, hence a fatal check.
    ASSERT_GE(this->item(1, QStringLiteral("12,000"), QStringLiteral("5,00")), 0);
    ASSERT_GE(this->item(2, QStringLiteral("2,000"), QStringLiteral("4,00")), 0);
    tela->listaItens[0].setvlICMS(Currency::deTexto(QStringLiteral("21,60")));
    tela->resize(1100, 700);
    tela->show();
    ASSERT_TRUE(tela->ExibirImpostos1->isEnabled());
    tela->SgDados->setCurrentCell(0, 0);
    QString unitario;
    // Armed before the trigger, because the dialog is modal and the trigger returns only once it
    // closes; the callback runs inside the dialog's own event loop.
    QTimer::singleShot(50, [&] {
        auto* aberto = qobject_cast<TfrmInfoTributariaEntrada*>(QApplication::activeModalWidget());
        ASSERT_NE(aberto, nullptr);
        unitario = aberto->campo(QStringLiteral("edtValorICMSUnit"))->text();
        aberto->PageControl1->setCurrentIndex(1);
        zv::teste::foto(aberto, QStringLiteral("info_tributaria_entrada.png"));
        // Ends the modal loop; without it the trigger below would never return.
        aberto->btnFechar->click();
    });
    tela->ExibirImpostos1->trigger();
    EXPECT_EQ(unitario, QStringLiteral("R$ 1,80"));
    // The closed dialog is still a child of the screen, found by its object name.
    auto* mantido = tela->findChild<TfrmInfoTributariaEntrada*>(QStringLiteral("frmInfoTributariaEntrada"));
    ASSERT_NE(mantido, nullptr);
    // Emitting the signal stands in for a mouse click and leaves the grid's current cell alone, so
    // the shortcut case below sets its own row.
    Q_EMIT tela->SgDados->cellClicked(1, 0);
    EXPECT_EQ(mantido->campo(QStringLiteral("edtCodigo"))->text(), QStringLiteral("2"));
    EXPECT_EQ(mantido->ponteiro, 1);

    // Ctrl+I in the grid opens it on the current row, as the pop-up item does.
    QApplication::setActiveWindow(tela->window());
    tela->SgDados->setFocus();
    tela->SgDados->setCurrentCell(1, 0);
    QString codigo;
    // If the shortcut opens nothing, the code stays empty and the comparison fails instead of the
    // test hanging.
    QTimer::singleShot(0, [&] {
        if (auto* aberto = qobject_cast<TfrmInfoTributariaEntrada*>(QApplication::activeModalWidget())) {
            codigo = aberto->campo(QStringLiteral("edtCodigo"))->text();
            aberto->btnFechar->click();
        }
    });
    zv::teste::tecla(tela->SgDados, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(codigo, QStringLiteral("2"));
}
