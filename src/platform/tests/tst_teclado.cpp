#include "TesteBanco.h"
#include "Tela.h"
#include "platform/core/Erro.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace zv::teste;

namespace {
class CampoQueVeEnter : public QLineEdit {
public:
    int enters = 0;
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return)
            ++enters;
        QLineEdit::keyPressEvent(e);
    }
};
} // namespace

class Teclado : public TesteTela {};

TEST_F(Teclado, EnterPassaAoProximoCampoEOCampoAindaRecebeOEnter)
{
    zv::FiltroTeclado::instala();
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    auto* a = new CampoQueVeEnter;
    auto* b = new QLineEdit;
    v->addWidget(a);
    v->addWidget(b);
    tela.show();
    QApplication::setActiveWindow(&tela);
    a->setFocus();
    processa();
    tecla(a, Qt::Key_Return);
    processa();
    EXPECT_EQ(a->enters, 1);
    EXPECT_EQ(QApplication::focusWidget(), b);
    {
        // Without the Enter part the focus stays.
        zv::SemEnterParaTab semEnter;
        tecla(b, Qt::Key_Return);
        processa();
        EXPECT_EQ(QApplication::focusWidget(), b);
    }
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
}

TEST_F(Teclado, RodaMoveUmaLinhaNaGradeComFoco)
{
    zv::FiltroTeclado::instala();
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    QStandardItemModel modelo(10, 2);
    auto* grade = new QTableView;
    grade->setModel(&modelo);
    v->addWidget(grade);
    tela.show();
    QApplication::setActiveWindow(&tela);
    grade->setFocus();
    grade->setCurrentIndex(modelo.index(5, 0));
    processa();
    auto roda = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), grade->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grade->viewport(), &e);
        processa();
    };
    roda(120);
    EXPECT_EQ(grade->currentIndex().row(), 4);
    roda(-120);
    roda(-120);
    EXPECT_EQ(grade->currentIndex().row(), 6);
}

TEST_F(Teclado, ErroQueEscapaDeUmSlotVaiAoTratador)
{
    QPushButton botao;
    QObject::connect(&botao, &QPushButton::clicked, &botao,
                     zv::guardado(&botao, [] { throw zv::Erro(QStringLiteral("falha no slot")); }));
    botao.click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro: falha no slot"));
    // A handler put in for a while and taken out again with an empty one: errors reach the
    // standard handler again instead of vanishing.
    QStringList vistos;
    zv::defineTratadorErros([&](QObject*, const std::exception& e) { vistos << QString::fromUtf8(e.what()); });
    botao.click();
    zv::defineTratadorErros({});
    mensagens().limpa();
    botao.click();
    EXPECT_EQ(vistos.size(), 1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro: falha no slot"));
}

// A question between two named answers shows them on its buttons, Enter takes the first and Esc
// the second.
TEST_F(Teclado, EscolhaEntreDuasRespostasComSeusNomes)
{
    zv::MensagensQt caixas;
    const auto responde = [](int tecla, QStringList* vistos) {
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                vistos->append(b->text());
            zv::teste::tecla(box, Qt::Key(tecla));
        });
    };
    QStringList vistos;
    responde(Qt::Key_Return, &vistos);
    EXPECT_TRUE(caixas.escolhe(QStringLiteral("Gerar o gráfico de vendas por:"), QStringLiteral("&Valor"),
                               QStringLiteral("&Quantidade"), QStringLiteral("Confirmação")));
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("&Quantidade"), QStringLiteral("&Valor")}));
    responde(Qt::Key_Escape, &vistos);
    EXPECT_FALSE(caixas.escolhe(QStringLiteral("Gerar o gráfico de vendas por:"), QStringLiteral("&Valor"),
                                QStringLiteral("&Quantidade"), QStringLiteral("Confirmação")));
}
