// Every report of the Reports menu run over one busy store (tests/support/LojaMovimentada.h), as a
// user runs it: the screen opened from its item, its period set to the store's, its print button
// pressed. In the engine's test mode every layout it made is checked: no figure loses a digit and
// every total is the sum of its printed lines. On PostgreSQL the same store is then seeded on SQLite
// and every report run again: the two engines print the same, figure by figure. The store is seeded
// once per program.
#include "TestePrincipal.h"
#include "TodasAsTelas.h"
#include "LojaMovimentada.h"
#include "platform/db/Conexao.h"
#include "platform/db/Esquema.h"
#include "platform/report/Verificacao.h"
#include "platform/report/Visualizador.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

namespace {

using zv::teste::LojaMovimentada;

// What one report screen printed: the texts of every page of every layout, and what the test mode
// found wrong in them.
struct Impresso {
    QStringList textos;
    QStringList problemas;
    int layouts = 0;
};

// The items of a menu and its submenus that open a screen, in menu order.
void itensDeTela(QMenu* menu, QList<QAction*>& itens)
{
    for (QAction* a : menu->actions()) {
        if (a->menu())
            itensDeTela(a->menu(), itens);
        else if (!a->isSeparator() && a->property(ItemMenu::Tela).isValid())
            itens << a;
    }
}

// The period boxes of a screen set to the store's: a box whose name reads as the start gets the
// first day, one that reads as the end the last; others by their order (first the start).
void definePeriodo(QWidget* tela)
{
    static const QRegularExpression inicio(QStringLiteral("ini|inicio|^dt?de|1$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fim(QStringLiteral("fin|fim|ate|2$"), QRegularExpression::CaseInsensitiveOption);
    int ordem = 0;
    for (QDateEdit* d : tela->findChildren<QDateEdit*>()) {
        if (!d->isEnabled())
            continue;
        const QString n = d->objectName();
        const bool ehFim = fim.match(n).hasMatch() || (!inicio.match(n).hasMatch() && ordem > 0);
        d->setDate(ehFim ? LojaMovimentada::fim() : LojaMovimentada::inicio());
        ++ordem;
    }
}

// A screen that asks for a customer, a supplier, a product before printing gets the first one of
// each list still empty, chosen as a user chooses it.
bool escolheOPrimeiro(QWidget* tela)
{
    bool algum = false;
    for (QComboBox* c : tela->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(tela) || !c->isEnabled() || c->count() == 0)
            continue;
        const QString atual = c->currentText().trimmed();
        if (!atual.isEmpty() && !atual.contains(QStringLiteral("TODOS"), Qt::CaseInsensitive))
            continue;
        for (int i = 0; i < c->count(); ++i) {
            const QString t = c->itemText(i).trimmed();
            if (t.isEmpty() || t.contains(QStringLiteral("TODOS"), Qt::CaseInsensitive))
                continue;
            c->setCurrentIndex(i);
            Q_EMIT c->activated(i);
            algum = true;
            break;
        }
    }
    zv::teste::processa();
    return algum;
}

// The button that prints or previews the screen's report (none when the screen has none).
QAbstractButton* botaoImprimir(QWidget* tela)
{
    static const QRegularExpression imprime(QStringLiteral("visualiz|imprim|relat|gerar|previa|prévia"),
                                            QRegularExpression::CaseInsensitiveOption);
    QAbstractButton* melhor = nullptr;
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(tela) || !b->isEnabled() || b->isCheckable())
            continue;
        const QString texto = b->text().remove(QLatin1Char('&'));
        if (!imprime.match(texto).hasMatch() && !imprime.match(b->objectName()).hasMatch())
            continue;
        // A preview first: it lays out without a printer.
        if (!melhor || texto.contains(QStringLiteral("Visualiz"), Qt::CaseInsensitive))
            melhor = b;
    }
    return melhor;
}

class RelatoriosLojaMovimentada : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTodasAsTelas();
        zv::db::aplicaEsquema(db());
        LojaMovimentada::semeia(db());
        // Every right, as the store's administrator has.
        for (int tag = 1; tag < TEstadoLogin::LinhasPermissao; ++tag)
            permite(tag, QStringLiteral("NAEVIB"));
        p->show();
    }

    // Runs every report item of the Reports menu on the database the data module is connected to.
    std::map<QString, Impresso> imprimeTodos()
    {
        std::map<QString, Impresso> r;
        QList<QAction*> itens;
        itensDeTela(zv::teste::acha<QMenu>(p, QStringLiteral("MiRelatoriosMenu")), itens);
        // Dialogs a report opens on its way (the print dialog, a question of its own) are closed as
        // a user who only wants the preview closes them; the previews are closed once laid out.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        vigia.start();
        for (QAction* a : itens) {
            const QString nome = a->objectName();
            if (!a->isEnabled() || !a->isVisible())
                continue;
            zv::rel::ModoVerificacao modo;
            QApplication::setActiveWindow(p);
            a->trigger();
            zv::teste::processa();
            QWidget* tela = TelaAberta(nome);
            if (tela) {
                definePeriodo(tela);
                if (QAbstractButton* b = botaoImprimir(tela)) {
                    zv::teste::clica(b);
                    zv::teste::processa();
                    // Refused for want of a choice: the first of each list, and again.
                    if (modo.modelos().empty() && (tela = TelaAberta(nome)) && escolheOPrimeiro(tela)) {
                        mensagens().limpa();
                        if ((b = botaoImprimir(tela)))
                            zv::teste::clica(b);
                        zv::teste::processa();
                    }
                }
            }
            Impresso& i = r[nome];
            for (const auto& m : modo.modelos()) {
                ++i.layouts;
                i.textos << m->textos();
            }
            i.problemas = modo.achados();
            mensagens().limpa();
            if ((tela = TelaAberta(nome))) {
                tela->close();
                for (int k = 0; k < 3; ++k) {
                    zv::teste::processa();
                    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
            }
        }
        vigia.stop();
        return r;
    }

    // The same store on SQLite, the data module connected to it.
    void mudaParaSQLite()
    {
        zv::db::ParametrosConexao p;
        p.banco = m_dir.filePath(QStringLiteral("movimentada.db"));
        {
            const QSqlDatabase db = zv::db::abre(QStringLiteral("zv_movimentada"), p);
            zv::db::aplicaEsquema(db);
            LojaMovimentada::semeia(db);
        }
        zv::db::fecha(QStringLiteral("zv_movimentada"));
        m_dm->conecta(p.paraTexto());
    }

    QTemporaryDir m_dir;
};

TEST_F(RelatoriosLojaMovimentada, TodosOsRelatoriosInteirosESomadosNosDoisBancos)
{
    const auto impressos = imprimeTodos();
    QStringList semRelatorio, problemas;
    for (const auto& [nome, i] : impressos) {
        if (i.layouts == 0)
            semRelatorio << nome;
        for (const QString& pr : i.problemas)
            problemas << nome + QStringLiteral(": ") + pr;
    }
    EXPECT_EQ(problemas.join(QLatin1Char('\n')).toStdString(), "");
    // The reports this run cannot print: they ask for what a list does not give (a launch or a
    // product typed by its code, an amount, a rate, lines ticked in a grid, a cheque's fields), or
    // for what this store has none of (production orders, routes, discounts, price changes, ICMS
    // bases, counted stock), or have nothing to print yet ("Consignações").
    QStringList esperados = {
        QStringLiteral("Conferncia1"), QStringLiteral("Consignaes1"), QStringLiteral("MiBoletos3"), QStringLiteral("MiDuplicata"),
        QStringLiteral("MiEstFin"), QStringLiteral("MiImpChe"), QStringLiteral("MiOrcamentoC"), QStringLiteral("MiRecibo"),
        QStringLiteral("MiReimpressao"), QStringLiteral("MiRelFabRacao"), QStringLiteral("Mietiqueta"), QStringLiteral("RelSimplificado"),
        QStringLiteral("RelatriodeEstornodeCrditodeICMS1"), QStringLiteral("miClientePorRota"), QStringLiteral("miExtProduto"),
        QStringLiteral("miGeraArqTexto"), QStringLiteral("miICMS"), QStringLiteral("miPrecosAlterados"), QStringLiteral("miRelIndustrializar")};
    semRelatorio.sort();
    esperados.sort();
    EXPECT_EQ(semRelatorio, esperados) << semRelatorio.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(impressos.size(), 50u);
    if (!emPostgres())
        return;
    mudaParaSQLite();
    const auto sqlite = imprimeTodos();
    for (const auto& [nome, i] : impressos) {
        SCOPED_TRACE(nome.toStdString());
        const auto s = sqlite.find(nome);
        ASSERT_TRUE(s != sqlite.end());
        EXPECT_EQ(s->second.problemas.join(QLatin1Char('\n')).toStdString(), "");
        // The first text that differs, with its neighbours.
        const QStringList& a = i.textos;
        const QStringList& b = s->second.textos;
        qsizetype k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k])
            ++k;
        if (k < a.size() || k < b.size())
            ADD_FAILURE() << "PostgreSQL: " << a.mid(std::max<qsizetype>(0, k - 3), 6).join(QLatin1Char('|')).toStdString()
                          << "\nSQLite:     " << b.mid(std::max<qsizetype>(0, k - 3), 6).join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
