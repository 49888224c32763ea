// Number boxes bound to their column: as long as the column's largest value shown, the one reader of
// typed numbers on their exit, and the display format of their kind.
#include "frame/forms/CampoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "platform/core/Erro.h"
#include "platform/ui/SaidaCampo.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class CampoNumero : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        EstadoLogin().CasasQtd = 2;
        EstadoLogin().CasasPreco = 2;
        auto* v = new QVBoxLayout(&tela);
        rotulo = new QLabel(u("Valor R$"), &tela);
        campo = new QLineEdit(&tela);
        campo->setObjectName(u("edtValor"));
        campo->setMaximumWidth(60);
        rotulo->setBuddy(campo);
        v->addWidget(rotulo);
        v->addWidget(campo);
        proximo = new QLineEdit(&tela);
        v->addWidget(proximo);
        // The screen's own exit, which a refused text never reaches.
        zv::aoSairDoCampo(campo, [this] { ++saidas; });
        tela.show();
        QApplication::setActiveWindow(&tela);
        processa();
    }
    // Types over the box as a person does and leaves it with Tab.
    void digitaESai(const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        digita(campo, texto);
        tecla(campo, Qt::Key_Tab);
        processa();
    }

    QWidget tela;
    QLabel* rotulo = nullptr;
    QLineEdit* campo = nullptr;
    QLineEdit* proximo = nullptr;
    int saidas = 0;
};

// Each kind of box, typed as a person types: the largest value the column holds is taken, shown in the
// box's format and read back whole; a malformed text, or one with more decimals than the box takes, is
// refused naming the field, keeps the focus and never reaches the screen's exit; a rate never reads a
// point as thousands.
TEST_F(CampoNumero, TabelaDasCaixasPorTipo)
{
    const struct {
        TipoNumero tipo;
        const char* tabela;
        const char* coluna;
        int maximo;
        const char* digitado;
        const char* mostrado; // after the box's display format (mostraNumero) of what was read
        double lido;
        const char* recusa;   // the message after the quoted text; none: taken
    } casos[] = {
        {TipoNumero::Valor, "Recibo", "vlValor", 0, "999999999,99", "999.999.999,99", 999999999.99, nullptr},
        {TipoNumero::Valor, "Recibo", "vlValor", 0, "1234567890,12", "1.234.567.890,12", 1234567890.12, nullptr},
        {TipoNumero::Valor, "Recibo", "vlValor", 0, "250,,00", nullptr, 0,
         " não é um valor válido no campo \"Valor R$\". Digite o valor com vírgula nos centavos, por exemplo 1.234,56."},
        {TipoNumero::Valor, "Recibo", "vlValor", 0, "1,235", nullptr, 0,
         " não é um valor válido no campo \"Valor R$\". Digite o valor com no máximo 2 casas decimais."},
        {TipoNumero::Quantidade, "IteLcto", "nrQtd", 0, "12345678,375", "12345678,375", 12345678.375, nullptr},
        {TipoNumero::Quantidade, "IteLcto", "nrQtd", 0, "1.5", "1,50", 1.5, nullptr},
        {TipoNumero::Quantidade, "IteLcto", "nrQtd", 0, "1,2,3", nullptr, 0,
         " não é um valor válido no campo \"Valor R$\". Digite o valor com vírgula antes dos decimais, por exemplo 1.234,5."},
        {TipoNumero::Preco, "IteLcto", "vlUnitario", 0, "12345678,99", "12.345.678,99", 12345678.99, nullptr},
        {TipoNumero::Taxa, "Estado", "aliqCombatePobreza", 5, "99,99", "99,99", 99.99, nullptr},
        {TipoNumero::Taxa, "Estado", "aliqCombatePobreza", 5, "2.5", "2,50", 2.5, nullptr},
        {TipoNumero::Taxa, "Estado", "aliqCombatePobreza", 5, "2,501", nullptr, 0,
         " não é um valor válido no campo \"Valor R$\". Digite o valor com no máximo 2 casas decimais."},
        {TipoNumero::Taxa, "Estado", "aliqCombatePobreza", 5, "2,50.", nullptr, 0,
         " não é um valor válido no campo \"Valor R$\". Digite o valor com vírgula antes dos decimais, sem pontos, por exemplo 2,50."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        ligaNumeroAColuna(campo, c.tipo, u(c.tabela), u(c.coluna), -1, c.maximo);
        mensagens().limpa();
        saidas = 0;
        digitaESai(u(c.digitado));
        if (c.recusa) {
            EXPECT_EQ(mensagens().ultimo(), u("\"") + campo->text() + u("\"") + u(c.recusa));
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(saidas, 0);
            EXPECT_THROW(numeroDoCampo(campo), zv::Erro);
            continue;
        }
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u("; ")).toStdString();
        EXPECT_EQ(saidas, 1);
        EXPECT_EQ(campo->text(), u(c.digitado).replace(u'.', u',')) << "typed as is, a point as the comma";
        EXPECT_DOUBLE_EQ(numeroDoCampo(campo), c.lido);
        mostraNumero(campo, numeroDoCampo(campo));
        EXPECT_EQ(campo->text(), u(c.mostrado)) << "shown whole, never cut by the box";
        EXPECT_GE(campo->width(), QFontMetrics(campo->font()).horizontalAdvance(campo->text()));
    }
}

// The box's length is its column's largest value as shown (a screen's own shorter mask wins), and a
// box is bound only to a column that keeps numbers.
TEST_F(CampoNumero, ComprimentoDaColuna)
{
    ligaNumeroAColuna(campo, TipoNumero::Valor, u("Recibo"), u("vlValor"));
    EXPECT_EQ(campo->maxLength(), int(u("-999.999.999.999.999,99").size()));
    mostraValor(campo, zv::Currency::deTexto(u("-99999999999999.99")));
    EXPECT_EQ(campo->text(), u("-99.999.999.999.999,99"));
    EXPECT_EQ(valorDoCampo(campo), zv::Currency::deTexto(u("-99999999999999.99")));
    ligaNumeroAColuna(campo, TipoNumero::Taxa, u("Estado"), u("nrIcms"), 2, 5);
    EXPECT_EQ(campo->maxLength(), 5);
    EXPECT_THROW(ligaNumeroAColuna(proximo, TipoNumero::Valor, u("Estado"), u("nmEstado")), zv::Erro);
}

} // namespace
