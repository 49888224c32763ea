// The goods-receipt calculators (unit price, margin) on a stand-in receipt line, and the opening
// rules the receipt screen calls from its key handlers.
#include "products/calculadoras/AberturaCalculadoras.h"
#include "products/calculadoras/CalculaMargem.h"
#include "products/calculadoras/Calcula_Und.h"
#include "products/calculadoras/CalculosEntrada.h"

#include "Tela.h"
#include "frame/util/FiltrosTecla.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using namespace zv::cadprodutos;
using C = CampoEntrada;

namespace {

// The receipt line as its screen would offer it: texts by field, the supplier's state, the entry
// kind, and the fields it was asked to select.
class LinhaEntrada : public EntradaCalculo {
public:
    std::map<C, QString> campos;
    QString uf = QStringLiteral("SP");
    int tipo = 0;
    QStringList selecionados;

    QString texto(C c) const override
    {
        const auto i = campos.find(c);
        return i == campos.end() ? QString() : i->second;
    }
    void defineTexto(C c, const QString& t) override { campos[c] = t; }
    QString ufFornecedor() const override { return uf; }
    int tipoEntrada() const override { return tipo; }
    void selecionaQuantidade() override { selecionados << QStringLiteral("EdtQtd"); }
    void selecionaMargem() override { selecionados << QStringLiteral("EdtMargem"); }
};

ConfiguracaoCalculo config(const char* regime, const char* ramo = "O")
{
    return {QLatin1String(regime), QStringLiteral("SP"), QLatin1String(ramo)};
}

bool semNumeroInvalido(const QString& t)
{
    return !t.contains(QLatin1String("inf"), Qt::CaseInsensitive) && !t.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

// A dialog shown and active, so the focus moves between its fields as for a user.
template <class D>
void mostra(D& d)
{
    d.show();
    QApplication::setActiveWindow(&d);
    zv::teste::processa();
}

// Runs `dentro` on the modal dialog that `abre` opens, then closes it if still open.
void noModal(const std::function<void(QWidget*)>& dentro, const std::function<void()>& abre)
{
    QWidget* visto = nullptr;
    QTimer::singleShot(0, [&] {
        visto = QApplication::activeModalWidget();
        dentro(visto);
        if (auto* d = qobject_cast<QDialog*>(visto); d && d->isVisible())
            d->reject();
    });
    abre();
    ASSERT_NE(visto, nullptr) << "nenhum diálogo modal foi aberto";
}

} // namespace

// --- Unit price ---

TEST(CalculoUnidade, PrecoDaUnidadeDivideOPrecoDaEmbalagemPelasUnidades)
{
    struct Caso {
        const char* preco;
        const char* unidades;
        const char* esperado;
    } casos[] = {
        {"30,0000", "12,0000", "2,5000"},
        {"10,0000", "3,0000", "3,3333"},
        {"20,0000", "3,0000", "6,6667"},
        {"0,0001", "2,0000", "0,0001"},   // half a ten-thousandth goes up, not to even
        {"30,0000", "0,0000", "0,00"},    // no division by zero units
        {"0,0000", "12,0000", "0,00"},
        {"-5,0000", "2,0000", "0,00"},
    };
    for (const Caso& c : casos) {
        CalculoUnidade u;
        u.EdtPrecoEmb = QLatin1String(c.preco);
        u.EdtEmbalagem = QLatin1String(c.unidades);
        u.EdtQtd = QStringLiteral("7,0000");  // the number of packages does not enter the unit price
        u.CalculaPrecoUnidade();
        EXPECT_EQ(u.Edit1, QLatin1String(c.esperado)) << c.preco << " / " << c.unidades;
    }
    EXPECT_EQ(CalculoUnidade::normaliza(QString()), QStringLiteral("0,0000"));
    EXPECT_EQ(CalculoUnidade::normaliza(QStringLiteral("2,5")), QStringLiteral("2,5000"));
}

TEST(CalculadoraUnidade, TresEmbalagensDeDozeATrintaDaoUnidadeADoisEMeioETrintaESeisUnidades)
{
    LinhaEntrada linha;
    linha.campos[C::EdtPCompra] = QStringLiteral("30,00");
    linha.campos[C::EdtQtd] = QStringLiteral("1");
    TFrmCalcula_Und d(linha);
    mostra(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Calculo do preço da unidade"));
    EXPECT_EQ(d.EdtQtd->text(), QStringLiteral("1"));
    EXPECT_EQ(d.EdtEmbalagem->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d.EdtPrecoEmb->text(), QStringLiteral("0,0000"));

    d.EdtQtd->clear();
    zv::teste::digita(d.EdtQtd, QStringLiteral("3"));
    d.EdtEmbalagem->clear();
    zv::teste::digita(d.EdtEmbalagem, QStringLiteral("12"));
    d.EdtPrecoEmb->clear();
    zv::teste::digita(d.EdtPrecoEmb, QStringLiteral("30"));
    d.EdtQtd->setFocus();  // leaving the price rewrites it and works the unit price out
    zv::teste::processa();
    EXPECT_EQ(d.EdtQtd->text(), QStringLiteral("3,0000"));
    EXPECT_EQ(d.EdtEmbalagem->text(), QStringLiteral("12,0000"));
    EXPECT_EQ(d.EdtPrecoEmb->text(), QStringLiteral("30,0000"));
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("2,5000"));
    zv::teste::foto(&d, QStringLiteral("FrmCalcula_Und.png"));

    zv::teste::clica(d.BitBtn1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(linha.texto(C::EdtQtd), QStringLiteral("36,0000"));
    EXPECT_EQ(linha.texto(C::EdtPCompra), QStringLiteral("2,5000"));
    EXPECT_EQ(linha.selecionados, QStringList{QStringLiteral("EdtQtd")});
}

TEST(CalculadoraUnidade, CancelarZeraPrecoEQuantidadeDaLinhaEEscNaoFecha)
{
    LinhaEntrada linha;
    linha.campos[C::EdtPCompra] = QStringLiteral("30,00");
    linha.campos[C::EdtQtd] = QStringLiteral("3");
    TFrmCalcula_Und d(linha);
    mostra(d);
    zv::teste::tecla(d.EdtEmbalagem, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(linha.texto(C::EdtPCompra), QStringLiteral("30,00"));

    zv::teste::clica(d.BitBtn2);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(linha.texto(C::EdtPCompra), QStringLiteral("0,00"));
    EXPECT_EQ(linha.texto(C::EdtQtd), QStringLiteral("0,00"));
    EXPECT_EQ(linha.selecionados, QStringList{QStringLiteral("EdtQtd")});
}

// --- Margin from a price ---

// Acquisition 50,000; other taxes 10 %, fixed cost 5 % and ICMS 18 % of the price 100.
TEST(CalculoMargem, MargemPeloPrecoSegueORegimeOEstadoEORamo)
{
    struct Caso {
        const char* regime;
        const char* ufFornecedor;
        const char* ramo;
        const char* debito;
        const char* custo;
        const char* margem;
        const char* margemRS;
        const char* markup;
    } casos[] = {
        // Presumed profit takes the ICMS debit even inside the state.
        {"N", "SP", "O", "18,00", "83,000", "20,48", "16,998", "17,00"},
        // The other regimes buying inside the state owe no ICMS debit.
        {"S", "SP", "O", "0,00", "65,000", "53,85", "35,003", "35,00"},
        {"R", "SP", "O", "0,00", "65,000", "53,85", "35,003", "35,00"},
        {"S", "MG", "O", "18,00", "83,000", "20,48", "16,998", "17,00"},
        // Car parts: purchase price 10 x 1,4 x 17 %, whatever the price and the state.
        {"S", "SP", "A", "2,38", "67,380", "48,41", "32,619", "32,62"},
        {"N", "MG", "A", "2,38", "67,380", "48,41", "32,619", "32,62"},
    };
    for (const Caso& c : casos) {
        LinhaEntrada linha;
        linha.uf = QLatin1String(c.ufFornecedor);
        linha.campos[C::EdtPCompra] = QStringLiteral("10,00");
        linha.campos[C::LblAquisicao] = QStringLiteral("50,000");
        linha.campos[C::LblIcmsC01] = QStringLiteral("18,00");
        linha.campos[C::LblOutrosImpostos01] = QStringLiteral("10");
        linha.campos[C::LblCustoFixo01] = QStringLiteral("5");
        CalculoMargem m(linha, config(c.regime, c.ramo));
        m.EdtPreco = QStringLiteral("100");
        m.CalculaMargemPeloPreco();
        const std::string id = std::string(c.regime) + "/" + c.ufFornecedor + "/" + c.ramo;
        EXPECT_EQ(m.EdtPreco, QStringLiteral("100,000")) << id;
        EXPECT_EQ(m.LblPrecoSugerido, QStringLiteral("100")) << id;
        EXPECT_EQ(m.LblOutrosImpostos, QStringLiteral("10,00")) << id;
        EXPECT_EQ(m.LblCustoFixo, QStringLiteral("5,00")) << id;
        EXPECT_EQ(m.LblIcmsC02, QLatin1String(c.debito)) << id;
        EXPECT_EQ(m.LblCustoFinal, QLatin1String(c.custo)) << id;
        EXPECT_EQ(m.EdtMargem, QLatin1String(c.margem)) << id;
        EXPECT_EQ(m.LblMargem, QLatin1String(c.margemRS)) << id;
        EXPECT_EQ(m.LblMarkup, QLatin1String(c.markup)) << id;
    }
}

// A zero final cost or a zero price shows "0,00" where the margin and the markup divide by them.
TEST(CalculoMargem, DivisaoPorCustoFinalOuPrecoZeroMostraZero)
{
    struct Caso {
        const char* preco;
        const char* aquisicao;
        const char* margem;
        const char* markup;
    } casos[] = {
        {"100", "0", "0,00", "100,00"},   // nothing costs: no margin over a zero final cost
        {"", "50,000", "-100,00", "0,00"},  // empty price reads 0,000: no markup of a zero price
        {"0", "0", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        LinhaEntrada linha;
        linha.campos[C::LblAquisicao] = QLatin1String(c.aquisicao);
        CalculoMargem m(linha, config("S"));
        m.EdtPreco = QLatin1String(c.preco);
        m.CalculaMargemPeloPreco();
        EXPECT_EQ(m.EdtMargem, QLatin1String(c.margem)) << c.preco << " sobre " << c.aquisicao;
        EXPECT_EQ(m.LblMarkup, QLatin1String(c.markup)) << c.preco << " sobre " << c.aquisicao;
        EXPECT_TRUE(semNumeroInvalido(m.LblMargem)) << m.LblMargem.toStdString();
    }
}

// --- Price from a margin ---

// A purchase of 125,00 less 20 % from another state (ICMS 12 %, IPI 5 %, freight 10,00), under
// presumed profit: ICMS 18 %, other taxes 18,5 % and fixed cost 3,5 % of the sale price, margin
// 60 %. The taxes of the sale take 40 % of the price, so each pass moves the suggested price only
// part of the way from 150 towards 452,444: the fifteenth pass leaves it at 452,048 (the eighth
// would leave 443,920, the sixteenth 452,192).
TEST(CalculoMargem, PrecoPelaMargemRefazOsCustosDaLinhaEConvergeArredondandoCadaPasso)
{
    LinhaEntrada linha;
    linha.uf = QStringLiteral("MG");
    linha.campos = {{C::EdtPCompra, QStringLiteral("125,00")}, {C::EdtDesc_Item, QStringLiteral("20")},
                    {C::EdtQtd, QStringLiteral("4")},          {C::EdtAliquotaIcms, QStringLiteral("12")},
                    {C::EdtAliquotaIpi, QStringLiteral("5")},  {C::EdtIcmsSub_Prod, QStringLiteral("0")},
                    {C::EdtFrete, QStringLiteral("10,00")},    {C::EdtValorImposto, QStringLiteral("18")},
                    {C::EdtIpi, QStringLiteral("99,00")},      {C::EdtMargem, QStringLiteral("60")},
                    {C::EdtPVenda, QStringLiteral("150,000")}, {C::LblPCompDesc, QStringLiteral("100,000")},
                    {C::LblIcmsC01, QStringLiteral("18,00")},  {C::LblOutrosImpostos01, QStringLiteral("18,5")},
                    {C::LblCustoFixo01, QStringLiteral("3,5")},  {C::LblPrecoSugerido, QStringLiteral("150,000")},
                    {C::LblAquisicao, QStringLiteral("1,000")}, {C::LblMargem, QStringLiteral("9,000")},
                    {C::LblCustoFinal, QStringLiteral("7,000")}};
    CalculoMargem m(linha, config("N"));
    m.CalculaPrecoPelaMargem();

    EXPECT_EQ(m.EdtMargem, QStringLiteral("60,00"));
    EXPECT_EQ(m.LblIcms, QStringLiteral("12,00"));
    EXPECT_EQ(m.LblIpi, QStringLiteral("5,00"));
    EXPECT_EQ(m.LblIcmsFrete, QStringLiteral("1,20"));
    EXPECT_EQ(m.LblIcmsSub, QStringLiteral("0,00"));
    EXPECT_EQ(m.LblAquisicao, QStringLiteral("101,800"));
    EXPECT_EQ(m.LblOutrosImpostos, QStringLiteral("83,59"));
    EXPECT_EQ(m.LblCustoFixo, QStringLiteral("15,81"));
    EXPECT_EQ(m.LblIcmsC02, QStringLiteral("81,33"));
    EXPECT_EQ(m.LblCustoFinal, QStringLiteral("282,530"));
    EXPECT_EQ(m.LblMargem, QStringLiteral("169,518"));
    EXPECT_EQ(m.LblPrecoSugerido, QStringLiteral("452,048"));
    EXPECT_EQ(m.LblMarkup, QStringLiteral("37,50"));
    EXPECT_EQ(m.EdtPreco, QStringLiteral("452,048"));

    // Nothing reaches the line before the confirmation (a cancel leaves it as it was).
    EXPECT_EQ(linha.texto(C::LblAquisicao), QStringLiteral("1,000"));
    EXPECT_EQ(linha.texto(C::EdtIpi), QStringLiteral("99,00"));
    EXPECT_EQ(linha.texto(C::EdtPVenda), QStringLiteral("150,000"));
    // On confirmation the line's cost labels start again; its discounted price and IPI are worked
    // from the purchase.
    m.confirma();
    for (C c : {C::LblIcms, C::LblIcmsFrete, C::LblIpi, C::LblAquisicao, C::LblCustoFinal, C::LblIcmsC02,
                C::LblOutrosImpostos, C::LblCustoFixo, C::LblMarkup, C::LblIcmsSub, C::LblMargem})
        EXPECT_EQ(linha.texto(c), QStringLiteral("0")) << int(c);
    EXPECT_EQ(linha.texto(C::LblPCompDesc), QStringLiteral("100,000"));
    EXPECT_EQ(linha.texto(C::EdtIpi), QStringLiteral("20,00"));  // 100 x 4 units x 5 %
    EXPECT_EQ(linha.texto(C::EdtPVenda), QStringLiteral("452,048"));
}

TEST(CalculoMargem, PrecoPelaMargemCasosDeBorda)
{
    // A zero price: the margin is only rewritten and the line stays as it was.
    {
        LinhaEntrada linha;
        linha.campos = {{C::EdtPCompra, QStringLiteral("10,00")}, {C::LblAquisicao, QStringLiteral("8,000")},
                        {C::EdtPVenda, QStringLiteral("0")}};
        const auto antes = linha.campos;
        CalculoMargem m(linha, config("N"));
        m.EdtMargem = QStringLiteral("25");
        m.CalculaPrecoPelaMargem();
        EXPECT_EQ(m.EdtMargem, QStringLiteral("25,00"));
        EXPECT_EQ(m.LblAquisicao, QStringLiteral("8,000"));
        EXPECT_EQ(linha.campos, antes);
    }
    // No debit rate on the line: no ICMS debit; without an IPI rate the line's IPI stays "0".
    // Simples buying inside the state takes no ICMS credit either: 10 x 1,25 = 12,50.
    {
        LinhaEntrada linha;
        linha.campos = {{C::EdtPCompra, QStringLiteral("10,00")}, {C::EdtAliquotaIcms, QStringLiteral("12")},
                        {C::LblPCompDesc, QStringLiteral("10,000")}, {C::LblIcmsC01, QStringLiteral("18,00")},
                        {C::EdtPVenda, QStringLiteral("20")},       {C::LblPrecoSugerido, QStringLiteral("20")}};
        CalculoMargem m(linha, config("S"));
        m.EdtMargem = QStringLiteral("25");
        m.CalculaPrecoPelaMargem();
        EXPECT_EQ(m.LblIcmsC01, QStringLiteral("0,00"));
        EXPECT_EQ(m.LblIcms, QStringLiteral("0,00"));
        EXPECT_EQ(m.LblIcmsC02, QStringLiteral("0,00"));
        EXPECT_EQ(m.LblAquisicao, QStringLiteral("10,000"));
        EXPECT_EQ(m.EdtPreco, QStringLiteral("12,500"));
        EXPECT_EQ(m.LblMarkup, QStringLiteral("20,00"));
        m.confirma();
        EXPECT_EQ(linha.texto(C::EdtIpi), QStringLiteral("0"));
    }
    // Car parts from the store's state: no credit, and the debit of every pass is the purchase
    // price x 1,4 x 17 % (2,38), not a share of the price.
    {
        LinhaEntrada linha;
        linha.campos = {{C::EdtPCompra, QStringLiteral("10,00")}, {C::EdtAliquotaIcms, QStringLiteral("12")},
                        {C::EdtValorImposto, QStringLiteral("18")}, {C::LblPCompDesc, QStringLiteral("10,000")},
                        {C::LblIcmsC01, QStringLiteral("18,00")},   {C::EdtPVenda, QStringLiteral("20")},
                        {C::LblPrecoSugerido, QStringLiteral("20")}};
        CalculoMargem m(linha, config("N", "A"));
        m.EdtMargem = QStringLiteral("0");
        m.CalculaPrecoPelaMargem();
        EXPECT_EQ(m.LblIcms, QStringLiteral("0,00"));
        EXPECT_EQ(m.LblIcmsC02, QStringLiteral("2,38"));
        EXPECT_EQ(m.EdtPreco, QStringLiteral("12,380"));
    }
    // A final cost of zero: the markup of the zero suggested price shows "0,00".
    {
        LinhaEntrada linha;
        linha.campos = {{C::EdtPVenda, QStringLiteral("20")}, {C::LblPrecoSugerido, QStringLiteral("20")}};
        CalculoMargem m(linha, config("S"));
        m.EdtMargem = QStringLiteral("30");
        m.CalculaPrecoPelaMargem();
        EXPECT_EQ(m.LblPrecoSugerido, QStringLiteral("0,000"));
        EXPECT_EQ(m.LblMarkup, QStringLiteral("0,00"));
        EXPECT_EQ(m.EdtPreco, QStringLiteral("0,000"));
    }
}

// --- The margin dialog ---

namespace {

LinhaEntrada linhaDeMargem()
{
    LinhaEntrada linha;
    linha.uf = QStringLiteral("MG");
    linha.campos = {{C::EdtPCompra, QStringLiteral("10,00")},   {C::EdtMargem, QStringLiteral("25,00")},
                    {C::EdtPVenda, QStringLiteral("15,000")},   {C::EdtValorImposto, QStringLiteral("18")},
                    {C::LblPCompDesc, QStringLiteral("10,000")}, {C::LblAquisicao, QStringLiteral("10,000")},
                    {C::LblIcmsC01, QStringLiteral("18,00")},   {C::LblPrecoSugerido, QStringLiteral("15,000")}};
    return linha;
}

} // namespace

TEST(CalculadoraMargem, OPrecoDigitadoPorUltimoVenceAMargem)
{
    LinhaEntrada linha = linhaDeMargem();
    TFrmCalculaMargem d(linha, config("S"));
    mostra(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Calcula Margem de Lucro"));
    EXPECT_EQ(d.EdtMargem->text(), QStringLiteral("25,00"));
    EXPECT_EQ(d.EdtPreco->text(), QStringLiteral("15,000"));

    // The margin left: the price follows (10 / (1 - 18 %) would be the fixed point; 15 passes).
    d.EdtMargem->clear();
    zv::teste::digita(d.EdtMargem, QStringLiteral("50"));
    d.EdtPreco->setFocus();
    zv::teste::processa();
    EXPECT_EQ(d.EdtMargem->text(), QStringLiteral("50,00"));
    const QString precoDaMargem = d.EdtPreco->text();
    EXPECT_NE(precoDaMargem, QStringLiteral("15,000"));
    zv::teste::foto(&d, QStringLiteral("FrmCalculaMargem.png"));

    // Then a price typed: confirming takes the margin of that price.
    d.EdtPreco->clear();
    zv::teste::digita(d.EdtPreco, QStringLiteral("40"));
    zv::teste::clica(d.BitBtn1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(linha.texto(C::EdtPVenda), QStringLiteral("40,000"));
    const CalculoMargem& m = d.calculo();
    EXPECT_EQ(m.LblCustoFinal, QStringLiteral("17,200"));  // 10 + ICMS 18 % of 40
    EXPECT_EQ(linha.texto(C::EdtMargem), QStringLiteral("132,56"));
    EXPECT_EQ(linha.selecionados, QStringList{QStringLiteral("EdtMargem")});
}

TEST(CalculadoraMargem, CancelarOuEscNaoDevolvemNadaEFocamAMargem)
{
    for (const int caso : {0, 1, 2, 3}) {
        const bool esc = caso % 2 == 1;
        LinhaEntrada linha = linhaDeMargem();
        const auto antes = linha.campos;
        TFrmCalculaMargem d(linha, config("S"));
        mostra(d);
        // A margin typed and not left yet, or left (its price worked out) before leaving.
        d.EdtMargem->clear();
        zv::teste::digita(d.EdtMargem, QStringLiteral("40"));
        if (caso >= 2) {
            zv::teste::tecla(d.EdtMargem, Qt::Key_Tab);
            ASSERT_NE(d.EdtPreco->text(), QStringLiteral("15,000"));
        }
        if (esc)
            zv::teste::tecla(d.EdtMargem, Qt::Key_Escape);
        else
            zv::teste::clica(d.BitBtn2);
        EXPECT_FALSE(d.isVisible()) << esc;
        EXPECT_EQ(d.result(), QDialog::Rejected) << esc;
        EXPECT_EQ(linha.campos, antes) << esc;
        EXPECT_EQ(linha.selecionados, QStringList{QStringLiteral("EdtMargem")}) << esc;
    }
}

// --- Opening from the receipt's key handlers ---

TEST(AberturaCalculadoras, AsteriscoAbreACalculadoraCertaSoNaNotaDeCompra)
{
    // The purchase price: "*" opens the unit-price dialog; the key is used up.
    {
        LinhaEntrada linha;
        QChar tecla(u'*');
        noModal([](QWidget* w) { EXPECT_NE(qobject_cast<TFrmCalcula_Und*>(w), nullptr); },
                [&] { EdtPCompraKeyPress(linha, tecla); });
        EXPECT_EQ(tecla, QChar(0));
    }
    // The margin of a purchase invoice: "*" opens the margin dialog.
    {
        LinhaEntrada linha = linhaDeMargem();
        QChar tecla(u'*');
        noModal([](QWidget* w) { EXPECT_NE(qobject_cast<TFrmCalculaMargem*>(w), nullptr); },
                [&] { EdtMargemKeyPress(linha, tecla); });
        EXPECT_EQ(tecla, QChar(0));
        EXPECT_EQ(linha.selecionados, QStringList{QStringLiteral("EdtMargem")});
    }
    // Another entry kind: no dialog; the key only goes through the numeric filter.
    EXPECT_FALSE(AbreCalculoMargem(1));
    {
        LinhaEntrada linha;
        linha.tipo = 2;
        auto bipe = FiltrosTecla::trocaBipe([] {});
        QChar tecla(u'*');
        EdtMargemKeyPress(linha, tecla);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(tecla, QChar(u'*'));
        QChar ponto(u'.');
        EdtMargemKeyPress(linha, ponto);
        EXPECT_EQ(ponto, QChar(u','));
        QChar letra(u'a');
        EdtPCompraKeyPress(linha, letra);
        EXPECT_EQ(letra, QChar(0));
        FiltrosTecla::trocaBipe(bipe);
    }
}
