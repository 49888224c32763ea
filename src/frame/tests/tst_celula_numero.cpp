// A grid's number cell (the base editor, zv::DelegadoNumero) takes what its editor's box takes: the number in the box's format, or, for a
// text the box refuses, a refusal naming the column with the cell keeping what it had.
#include "frame/forms/CampoNumero.h"
#include "frame/forms/DelegadoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "Tela.h"
#include "TesteBanco.h"

#include <QApplication>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class CelulaNumero : public TesteTela {};

} // namespace

TEST_F(CelulaNumero, CelulaRecebeONumeroOuRecusaSemEscrever)
{
    EstadoLogin().CasasPreco = 2;
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    auto* grade = new QTableWidget(1, 1, &tela);
    grade->setHorizontalHeaderLabels({u("Valor")});
    // The amount column bound to Recibo.vlValor, as the screens' number grids bind theirs.
    grade->setItemDelegate(new zv::DelegadoNumero(grade, [](int) -> std::optional<zv::ColunaNumero> {
        return zv::ColunaNumero{TipoNumero::Valor, u("Recibo"), u("vlValor")};
    }));
    grade->setItem(0, 0, new QTableWidgetItem(u("5,00")));
    v->addWidget(grade);
    tela.show();
    QApplication::setActiveWindow(&tela);
    const struct {
        const char* texto;
        const char* celula; // nullptr: refused, the cell keeps "5,00"
    } casos[] = {
        {"1,250", nullptr}, {"1.234", "1.234,00"}, {"1.234,5", "1.234,50"}, {"12,5O", nullptr},
        {"R$ 9,90", nullptr}, {"", "0,00"}, {"1e3", nullptr}, {"1,2,3", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        grade->item(0, 0)->setText(u("5,00"));
        mensagens().limpa();
        digitaNaCelula(grade, grade->model()->index(0, 0), u("7"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(u(c.texto)); // as pasted past the key filter
        tecla(editor, Qt::Key_Return);
        processa();
        EXPECT_EQ(grade->item(0, 0)->text(), c.celula ? u(c.celula) : u("5,00"));
        if (!c.celula) {
            ASSERT_FALSE(mensagens().textos().isEmpty());
            EXPECT_TRUE(mensagens().textos().first().contains(u("no campo \"Valor\""))) << mensagens().textos().first().toStdString();
        }
        grade->setFocus();
        processa();
    }
}

// A click on a button or its shortcut key straight from a number cell holding a text the cell
// refuses: the refusal is said and the button's action does not run (it would act on the value the
// cell kept, not on what was typed); a number the cell takes lets it run.
TEST_F(CelulaNumero, AcaoDepoisDeCelulaRecusadaNaoRoda)
{
    EstadoLogin().CasasPreco = 2;
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    auto* grade = new QTableWidget(1, 1, &tela);
    grade->setHorizontalHeaderLabels({u("Valor")});
    grade->setItemDelegate(new zv::DelegadoNumero(grade, [](int) -> std::optional<zv::ColunaNumero> {
        return zv::ColunaNumero{TipoNumero::Valor, u("Recibo"), u("vlValor")};
    }));
    grade->setItem(0, 0, new QTableWidgetItem(u("5,00")));
    auto* botao = new QPushButton(u("&Confirmar"), &tela);
    int confirmados = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++confirmados; });
    auto* atalho = new QAction(&tela);
    atalho->setShortcut(QKeySequence(Qt::Key_F2 | Qt::ShiftModifier));
    tela.addAction(atalho);
    QObject::connect(atalho, &QAction::triggered, [&] { ++confirmados; });
    v->addWidget(grade);
    v->addWidget(botao);
    tela.show();
    QApplication::setActiveWindow(&tela);
    const struct {
        const char* texto;
        bool pelaTecla;
        int confirmados;
        const char* celula;
    } casos[] = {{"12,5O", false, 0, "5,00"}, {"12,5O", true, 0, "5,00"}, {"7,25", false, 1, "7,25"}, {"8", true, 1, "8,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + (c.pelaTecla ? " tecla" : " clique"));
        grade->item(0, 0)->setText(u("5,00"));
        confirmados = 0;
        mensagens().limpa();
        digitaNaCelula(grade, grade->model()->index(0, 0), u("7"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(u(c.texto));
        if (c.pelaTecla)
            tecla(editor, Qt::Key_F2, Qt::ShiftModifier);
        else
            clicaComMouse(botao);
        processa();
        EXPECT_EQ(confirmados, c.confirmados);
        EXPECT_EQ(grade->item(0, 0)->text(), u(c.celula));
        EXPECT_EQ(mensagens().textos().isEmpty(), c.confirmados == 1);
        if (QWidget* aberto = QApplication::focusWidget(); aberto && grade->isAncestorOf(aberto))
            tecla(aberto, Qt::Key_Escape);
        grade->setFocus();
        processa();
    }
}
