// A cell typed into and not yet confirmed: whatever the user does next on the screen sees the text
// in the grid, and the grid's exit runs once the focus leaves it for another control, not when the
// cell editor opens.
#include "TesteBanco.h"
#include "Tela.h"
#include "platform/ui/EdicaoGrade.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

using namespace zv::teste;

namespace {

// A screen with an editable grid, a box, a button that takes no focus, a shortcut key and a close
// step; each records the text of cell (0, 1) when it runs, as a save would read it.
class TelaComGrade : public QWidget {
public:
    QTableWidget* grade = new QTableWidget(2, 2, this);
    QLineEdit* caixa = new QLineEdit(this);
    QPushButton* semFoco = new QPushButton(QStringLiteral("Gravar"), this);
    QStringList vistos; // what each step saw
    int saidas = 0;

    TelaComGrade()
    {
        auto* v = new QVBoxLayout(this);
        v->addWidget(grade);
        v->addWidget(caixa);
        v->addWidget(semFoco);
        grade->setItem(0, 1, new QTableWidgetItem(QStringLiteral("antigo")));
        semFoco->setFocusPolicy(Qt::NoFocus);
        connect(semFoco, &QPushButton::clicked, this, [this] { vistos << celula(); });
        auto* atalho = new QAction(this);
        atalho->setShortcut(QKeySequence(Qt::Key_F5));
        connect(atalho, &QAction::triggered, this, [this] { vistos << celula(); });
        addAction(atalho);
        zv::aoSairDaGrade(grade, [this] {
            ++saidas;
            vistos << celula();
        });
    }
    QString celula() const { return grade->item(0, 1)->text(); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        vistos << celula();
        QWidget::closeEvent(e);
    }
};

} // namespace

class EdicaoGrade : public TesteTela {};

TEST_F(EdicaoGrade, OPassoSeguinteVeOTextoDigitadoNaCelula)
{
    struct Caso {
        const char* nome;
        std::function<void(TelaComGrade&)> passo;
        int saidas; // the grid's exit runs when the focus went to another control of the screen
    };
    const Caso casos[] = {
        {"clique em outra caixa", [](TelaComGrade& t) { clicaComMouse(t.caixa); }, 1},
        {"botão sem foco", [](TelaComGrade& t) { clicaComMouse(t.semFoco); }, 0},
        {"tecla de atalho", [](TelaComGrade& t) { tecla(QApplication::focusWidget(), Qt::Key_F5); }, 0},
        {"fechar a janela", [](TelaComGrade& t) { t.close(); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TelaComGrade t;
        t.show();
        QApplication::setActiveWindow(&t);
        digitaNaCelula(t.grade, t.grade->model()->index(0, 1), QStringLiteral("novo"));
        EXPECT_TRUE(t.vistos.isEmpty()) << "abrir o editor não é sair da grade";
        c.passo(t);
        EXPECT_EQ(t.vistos, QStringList{QStringLiteral("novo")});
        EXPECT_EQ(t.saidas, c.saidas);
        EXPECT_EQ(t.celula(), QStringLiteral("novo"));
    }
}

// A dialog taking the focus leaves the grid where it was: the exit comes once the user is back on
// the screen and moves to another control.
TEST_F(EdicaoGrade, OutraJanelaNaoESaidaDaGrade)
{
    TelaComGrade t;
    t.show();
    QApplication::setActiveWindow(&t);
    digitaNaCelula(t.grade, t.grade->model()->index(0, 1), QStringLiteral("novo"));
    {
        QDialog dialogo(&t);
        auto* campo = new QLineEdit(&dialogo);
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        campo->setFocus();
        processa();
        EXPECT_EQ(t.saidas, 0);
    }
    QApplication::setActiveWindow(&t);
    clicaComMouse(t.caixa);
    EXPECT_EQ(t.saidas, 1);
    EXPECT_EQ(t.vistos, QStringList{QStringLiteral("novo")});
}
