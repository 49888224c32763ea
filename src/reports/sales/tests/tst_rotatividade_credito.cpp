// The salesman credit query: amounts, kinds, the deletion of a row and its print.
#include "PreviaRelatorio.h"
#include "TestePrincipal.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"
#include "reports/sales/rotatividade/ConsCredito.h"

#include "frame/forms/GrupoOpcoes.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

using zv::teste::insere;

class CreditoVendedorTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        zv::relvendas::registraTelasRotatividade();
        p->show();
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
        for (const auto& [cd, nome] : {std::pair{10, "ANA"}, std::pair{11, "BRUNO"}}) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
            insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), cd}});
        }
        // The statuses come in either case: both must count and colour alike.
        credito(10, "L1", "C", "150.0000");
        credito(10, "L2", "d", "40.5000");
        credito(11, "L1", "c", "20.0000");
        credito(11, "L3", "D", "5.0000");
        credito(11, "L4", "C", "99.0000", QDate(2024, 3, 30)); // outside the period
    }
    void credito(int vendedor, const char* lancto, const char* status, const char* valor, const QDate& dia = QDate(2024, 3, 31))
    {
        insere(db(), QStringLiteral("Credito_vendedor"),
               {{QStringLiteral("dsLancamento"), QString::fromLatin1(lancto)}, {QStringLiteral("cdPessoa"), vendedor},
                {QStringLiteral("vlValor"), QString::fromLatin1(valor)}, {QStringLiteral("vlDesconto"), QStringLiteral("1.0000")},
                {QStringLiteral("vlValorVenda"), QStringLiteral("200.0000")}, {QStringLiteral("dsStatus"), QString::fromLatin1(status)},
                {QStringLiteral("dtData"), dia}});
    }
    TFrmConsCredito* abre(const QString& modos)
    {
        permite(522, modos);
        item(QStringLiteral("MiConsCredito"))->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmConsCredito*>(TelaAberta(QStringLiteral("MiConsCredito")));
    }
    static QStringList saldos(TFrmConsCredito* t)
    {
        return {t->edtCredito->text(), t->edtDebito->text(), t->EdtSaldo->text()};
    }
    static QStringList lancamentos(TFrmConsCredito* t)
    {
        QStringList r;
        for (int i = 0; i < t->DBGrid1->rowCount(); ++i)
            r << t->DBGrid1->item(i, 1)->text() + QLatin1Char('/') + t->DBGrid1->item(i, 5)->text();
        return r;
    }
    void escolhe(TFrmConsCredito* t, const QString& vendedor)
    {
        t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(vendedor));
    }
    void tipo(TFrmConsCredito* t, int indice)
    {
        t->RGTipo->setItemIndex(indice);
        Q_EMIT t->RGTipo->clicado(indice);
    }
    int restantes(int vendedor, const char* lancto)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Credito_vendedor WHERE cdPessoa = :P AND dsLancamento = :L"),
                               {{"P", vendedor}, {"L", QString::fromLatin1(lancto)}})
            .toInt();
    }
    int eventos()
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt();
    }
};

// The amounts ignore the kind; with every salesman they are every salesman's, not the last one's.
// The kinds and the debit colour match the status in either case.
TEST_F(CreditoVendedorTela, SaldosETiposIgnoramAMaiusculaEOVendedorAnterior)
{
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral(" <<TODOS>>"));
    EXPECT_EQ(lancamentos(t), (QStringList{"L1/C", "L1/c", "L2/d", "L3/D"}));
    EXPECT_EQ(saldos(t), (QStringList{"170,00", "45,50", "124,50"}));

    escolhe(t, QStringLiteral("ANA"));
    EXPECT_EQ(t->EdtCdVendedor->text(), QStringLiteral("10"));
    struct Caso { int tipo; QStringList linhas; };
    for (const Caso& c : {Caso{0, {"L1/C", "L2/d"}}, Caso{1, {"L1/C"}}, Caso{2, {"L2/d"}}}) {
        tipo(t, c.tipo);
        EXPECT_EQ(lancamentos(t), c.linhas) << c.tipo;
        EXPECT_EQ(saldos(t), (QStringList{"150,00", "40,50", "109,50"})) << c.tipo;
    }
    EXPECT_EQ(t->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red)); // the lower-case debit
    zv::teste::foto(t, QStringLiteral("credito_vendedor.png"));

    tipo(t, 0);
    escolhe(t, QStringLiteral(" <<TODOS>>"));
    EXPECT_TRUE(t->EdtCdVendedor->text().isEmpty());
    EXPECT_EQ(saldos(t), (QStringList{"170,00", "45,50", "124,50"}));
    EXPECT_NE(t->DBGrid1->item(1, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(t->DBGrid1->item(2, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(t->DBGrid1->item(3, 0)->foreground().color(), QColor(Qt::red));
}

// A deletion, under the menu's right alone, keys on the row's own salesman (every salesman listed), logs
// the launch number, and reports a failure when no row went.
TEST_F(CreditoVendedorTela, ExclusaoPelaLinhaComDireitoERegistro)
{
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    t->DBGrid1->setCurrentCell(1, 0); // BRUNO's L1 under " <<Todos>>"
    t->DBGrid1DblClick();
    EXPECT_EQ(restantes(11, "L1"), 0);
    EXPECT_EQ(restantes(10, "L1"), 1); // the same launch of another salesman stays
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Crédito\\Débito de vendedor excluído com sucesso!"));
    EXPECT_EQ(eventos(), 1);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dsLancamento FROM LogEventos")).toString(), QStringLiteral("L1"));
    EXPECT_EQ(lancamentos(t), (QStringList{"L1/C", "L2/d", "L3/D"}));

    // The row went meanwhile: the failure shows and no event is kept.
    zv::db::executa(db(), QStringLiteral("DELETE FROM Credito_vendedor WHERE dsLancamento = 'L3'"));
    t->DBGrid1->setCurrentCell(2, 0);
    t->DBGrid1DblClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não pode excluir este crédito\\débito!"));
    EXPECT_EQ(eventos(), 1);
}

// Every salesman prints every row of the period whatever the kind; each value's colour follows its
// own row (credits red, debits blue), in either case.
TEST_F(CreditoVendedorTela, ImpressaoColoreCadaLinha)
{
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    tipo(t, 1);
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("credito_vendedor_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblvendedor")), QStringList{QStringLiteral(" <<TODOS>>")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Período de 31/03/2024 a 31/03/2024")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBLancamento")), (QStringList{"L1", "L2", "L1", "L3"}));
    QList<QColor> cores;
    for (const auto& i : m->paginas[0].itens)
        if (i.nome == QLatin1String("QRDBText5"))
            cores << i.cor;
    EXPECT_EQ(cores, (QList<QColor>{Qt::red, Qt::blue, Qt::red, Qt::blue}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRTotalValor")), QStringList{QStringLiteral("R$ 215,50 ")});
}

// A debit and a credit of one salesman, launch and day list and print in one order on both
// engines, not in the order the rows happen to be stored.
TEST_F(CreditoVendedorTela, CreditoEDebitoDoMesmoLancamentoEmOrdemFixa)
{
    zv::db::executa(db(), QStringLiteral("DELETE FROM Credito_vendedor"));
    credito(10, "L9", "D", "1.0000");
    credito(10, "L9", "C", "2.0000");
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(lancamentos(t), (QStringList{"L9/C", "L9/D"}));
    escolhe(t, QStringLiteral("ANA"));
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBStatus")), (QStringList{"C", "D"}));
}
