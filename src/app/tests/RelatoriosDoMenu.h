#pragma once
// The walk over the Reports menu that the report tests share: every report screen opened from its
// item, as a user runs it (its period set to the busy store's, what else it asks for typed, chosen
// or ticked, its print button pressed), and what each one printed in the engine's test mode.
#include "TestePrincipal.h"
#include "TodasAsTelas.h"
#include "LojaMovimentada.h"
#include "platform/db/Conexao.h"
#include "platform/db/Esquema.h"
#include "platform/report/Verificacao.h"
#include "platform/report/Visualizador.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <functional>
#include <map>

namespace zv::teste::relatorios {

using zv::teste::LojaMovimentada;

// What one report screen printed: the texts of every page of every layout, and what the test mode
// found wrong in them.
struct Impresso {
    QStringList textos;
    QStringList problemas;
    QStringList mensagens;
    int layouts = 0;
};

// The items of a menu and its submenus that open a screen, in menu order.
inline void itensDeTela(QMenu* menu, QList<QAction*>& itens)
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
inline void definePeriodo(QWidget* tela)
{
    static const QRegularExpression inicio(QStringLiteral("ini|inicio|^dt?de|1$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fim(QStringLiteral("fin|fim|ate|2$"), QRegularExpression::CaseInsensitiveOption);
    int ordem = 0;
    for (QDateEdit* d : tela->findChildren<QDateEdit*>()) {
        if (!d->isEnabled())
            continue;
        const QString n = d->objectName();
        // A name that reads as both ("DateTimePicker1": "ate" and "1") is the start.
        const bool ehInicio = inicio.match(n).hasMatch();
        const bool ehFim = !ehInicio && (fim.match(n).hasMatch() || ordem > 0);
        d->setDate(ehFim ? LojaMovimentada::fim() : LojaMovimentada::inicio());
        ++ordem;
    }
}

// A screen that asks for a customer, a supplier, a product before printing gets the first one of
// each list still empty, chosen as a user chooses it.
inline bool escolheOPrimeiro(QWidget* tela)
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
inline QAbstractButton* botaoImprimir(QWidget* tela)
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

// Types over what a box holds, as a user does: everything selected, the new text, then the key
// that leaves it (Tab) or confirms it (Enter).
inline void digitaSobre(QWidget* caixa, const QString& texto, int fim = Qt::Key_Tab)
{
    caixa->setFocus(Qt::OtherFocusReason);
    zv::teste::tecla(caixa, Qt::Key_A, Qt::ControlModifier);
    zv::teste::digita(caixa, texto);
    zv::teste::tecla(QApplication::focusWidget() ? QApplication::focusWidget() : caixa, fim);
    zv::teste::processa();
}

// Chooses the entry of a list that starts with the text, as a user picks it.
inline void escolheTexto(QComboBox* lista, const QString& inicio)
{
    const int i = lista->findText(inicio, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << inicio.toStdString();
    lista->setFocus(Qt::OtherFocusReason);
    lista->setCurrentIndex(i);
    Q_EMIT lista->activated(i);
    zv::teste::processa();
}

// Ticks (or unticks) the line of a list that holds the code, as a click on its box does.
inline void marca(QListWidget* lista, int codigo, bool marcado = true)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toInt() == codigo) {
            lista->setCurrentRow(i);
            lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            return;
        }
    ADD_FAILURE() << "linha não encontrada: " << codigo;
}

// Chooses the entry of a list that ends with the code, as a user picks it.
inline void escolhe(QComboBox* lista, int codigo)
{
    const int i = lista->findText(QStringLiteral("| %1").arg(codigo), Qt::MatchEndsWith);
    ASSERT_GE(i, 0) << codigo;
    lista->setFocus(Qt::OtherFocusReason);
    lista->setCurrentIndex(i);
    Q_EMIT lista->activated(i);
    zv::teste::processa();
}

// What a user does on a screen whose report asks for more than its period (a code or a launch
// typed, an option chosen, a line ticked) before pressing its print button; `imprime` presses it
// for a screen that prints more than once.
using Passos = std::function<void(QWidget* tela, const std::function<void()>& imprime)>;
inline const std::map<QString, Passos>& passosDasTelas()
{
    using zv::teste::acha;
    static const std::map<QString, Passos> passos = {
        // The conference of the receipt in the tens of millions.
        {QStringLiteral("Conferncia1"),
         [](QWidget* tela, const auto&) {
             escolhe(acha<QComboBox>(tela, QStringLiteral("cbxFornecedor")), 2000);
             digitaSobre(acha<QLineEdit>(tela, QStringLiteral("edtLancamento")), QStringLiteral("NF9999"));
         }},
        // The customer's order in the tens of millions.
        {QStringLiteral("MiReimpressao"),
         [](QWidget* tela, const auto&) {
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("RgOpcaoItem1")));
             digitaSobre(acha<QLineEdit>(tela, QStringLiteral("EdtLancto")), QStringLiteral("P00001"));
         }},
        // The reversal at a rate of three decimals.
        {QStringLiteral("RelatriodeEstornodeCrditodeICMS1"),
         [](QWidget* tela, const auto&) { digitaSobre(acha<QLineEdit>(tela, QStringLiteral("edtAliquota")), QStringLiteral("7,125")); }},
        // A receipt of 12.345.678,99 for one of the two customers of one name.
        {QStringLiteral("MiRecibo"),
         [](QWidget* tela, const auto&) {
             escolhe(acha<QComboBox>(tela, QStringLiteral("CbxNome")), 1001);
             digitaSobre(acha<QWidget>(tela, QStringLiteral("EdtValor")), QStringLiteral("12345678,99"));
             zv::teste::digita(acha<QWidget>(tela, QStringLiteral("MemoReferente")), QStringLiteral("ENTRADA DA LINHA DE ENVASE"));
         }},
        // The bills of a customer who buys on credit, every line ticked: as bills, then as receipts.
        {QStringLiteral("MiDuplicata"),
         [](QWidget* tela, const std::function<void()>& imprime) {
             digitaSobre(acha<QComboBox>(tela, QStringLiteral("CBCodigoCli")), QStringLiteral("1004"));
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("CbxMarcar")));
             imprime();
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("RgLayoutItem1")));
         }},
        // A cheque of 12.345.678,99 on the store's account.
        {QStringLiteral("MiImpChe"),
         [](QWidget* tela, const auto&) {
             digitaSobre(acha<QWidget>(tela, QStringLiteral("EdtCdBanco")), QStringLiteral("1"));
             escolheTexto(acha<QComboBox>(tela, QStringLiteral("CbxConta")), QStringLiteral("12345-6"));
             digitaSobre(acha<QWidget>(tela, QStringLiteral("Edit3")), QStringLiteral("850010"));
             digitaSobre(acha<QWidget>(tela, QStringLiteral("EditValor")), QStringLiteral("12345678,99"));
             escolheTexto(acha<QComboBox>(tela, QStringLiteral("CbxNominal")), QStringLiteral("MARIA DA SILVA"));
         }},
        // Price labels of the product in the tens of millions, chosen by its code.
        {QStringLiteral("Mietiqueta"),
         [](QWidget* tela, const auto&) {
             acha<QTabWidget>(tela, QStringLiteral("PageControl1"))->setCurrentIndex(1);
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("RgPesquisaItem0")));
             zv::teste::digita(acha<QWidget>(tela, QStringLiteral("EdtPesquisa")), QStringLiteral("6"));
             auto* grade = acha<QAbstractItemView>(tela, QStringLiteral("DBGrid1"));
             ASSERT_GT(grade->model()->rowCount(), 0);
             grade->setCurrentIndex(grade->model()->index(0, 0));
             digitaSobre(acha<QWidget>(tela, QStringLiteral("EdtQtdEtiquetas")), QStringLiteral("2"));
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("RgTipoEtiquetaItem1")));
         }},
        // A quote of the line in the tens of millions and of grains by the kilo, confirmed and printed.
        {QStringLiteral("MiOrcamentoC"),
         [](QWidget* tela, const auto&) {
             escolheTexto(acha<QComboBox>(tela, QStringLiteral("CbxNome")), QStringLiteral("JOSE VENDEDOR"));
             escolheTexto(acha<QComboBox>(tela, QStringLiteral("CbxCliente")), QStringLiteral("MARIA DA SILVA"));
             for (const auto& [codigo, qtd] : {std::pair{"6", "2"}, {"1", "12,375"}}) {
                 digitaSobre(acha<QWidget>(tela, QStringLiteral("EdtCodigo")), QString::fromLatin1(codigo), Qt::Key_Return);
                 digitaSobre(acha<QWidget>(tela, QStringLiteral("EdtQtd")), QString::fromLatin1(qtd));
             }
             digitaSobre(acha<QWidget>(tela, QStringLiteral("EdtF1")), QStringLiteral("A VISTA"));
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("BitBtn1")));
         }},
        // The slips of every open instalment of a customer who buys on credit, those falling due
        // after the period (the sale in the tens of millions) too.
        {QStringLiteral("MiBoletos3"),
         [](QWidget* tela, const auto&) {
             acha<QDateEdit>(tela, QStringLiteral("DTFinal"))->setDate(LojaMovimentada::fim().addMonths(3));
             escolhe(acha<QComboBox>(tela, QStringLiteral("CbxCliente")), 1004);
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("CbxMarcar")));
         }},
        // The ICMS summary of the entries, then of every kind of exit invoice.
        {QStringLiteral("miICMS"),
         [](QWidget* tela, const std::function<void()>& imprime) {
             imprime();
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("RGDeb_CredItem1")));
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("RGSaidasItem4")));
         }},
        // The extracts of the busiest product and of the one in the tens of millions.
        {QStringLiteral("miExtProduto"),
         [](QWidget* tela, const std::function<void()>& imprime) {
             zv::teste::clica(acha<QAbstractButton>(tela, QStringLiteral("btnMontaLista")));
             auto* lista = acha<QListWidget>(tela, QStringLiteral("lstProdutos"));
             marca(lista, 1);
             imprime();
             marca(lista, 1, false);
             marca(lista, 6);
         }},
    };
    return passos;
}

// What a screen shows: its labels, its boxes and every cell of its grids, in the order of its
// widgets.
inline QStringList textosDaTela(QWidget* tela)
{
    QStringList r;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(tela))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            r << l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            r << e->text();
        else if (auto* g = qobject_cast<QAbstractItemView*>(w); g && g->model()) {
            const QAbstractItemModel* m = g->model();
            for (int i = 0; i < m->rowCount(g->rootIndex()); ++i)
                for (int c = 0; c < m->columnCount(g->rootIndex()); ++c)
                    r << m->index(i, c, g->rootIndex()).data().toString();
        }
    }
    return r;
}

// The button that shows what a query screen finds (none that writes, pays or cancels).
inline QAbstractButton* botaoConsultar(QWidget* tela)
{
    static const QRegularExpression consulta(QStringLiteral("pesquis|consult|filtr|atualiz|busca|gerar|mostr|listar|process|calcul|^ok$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression escreve(QStringLiteral("exclu|grav|salv|confirm|pag|baix|receb|cancel|estorn|imprim|visualiz|sair|fechar"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(tela) || !b->isEnabled() || b->isCheckable())
            continue;
        const QString texto = b->text().remove(QLatin1Char('&')).trimmed();
        const QString nome = texto.isEmpty() ? b->objectName() : texto;
        if (consulta.match(nome).hasMatch() && !escreve.match(nome).hasMatch())
            return b;
    }
    return nullptr;
}

// The first text that differs between what two runs showed, with its neighbours; empty when none.
inline QString diferenca(const QStringList& primeira, const QStringList& x, const QStringList& y,
                         const QString& antes = QStringLiteral("sem os cancelados"), const QString& depois = QStringLiteral("com os cancelados"))
{
    qsizetype k = 0;
    while (k < x.size() && k < y.size() && (x[k] == y[k] || (primeira.size() == x.size() && primeira[k] != x[k])))
        ++k;
    if (k == x.size() && k == y.size())
        return {};
    return QStringLiteral("\n  %1: ").arg(antes) + x.mid(std::max<qsizetype>(0, k - 3), 7).join(QLatin1Char('|'))
           + QStringLiteral("\n  %1: ").arg(depois) + y.mid(std::max<qsizetype>(0, k - 3), 7).join(QLatin1Char('|'));
}

// The screens that show what the runs themselves record, left out of a comparison between runs:
// the event log lists the receipts and prints each run made.
inline const QSet<QString>& mostramAsCorridas()
{
    static const QSet<QString> r = {QStringLiteral("MiLog")};
    return r;
}

// Every right, the schema and the busy store seeded; the main window shown.
class RelatoriosDoMenu : public TestePrincipal {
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

    // While it lives, every dialog a screen opens on its way (the print dialog, a question of its
    // own) is closed as a user who only wants what the screen shows closes it.
    static std::unique_ptr<QTimer> fechaDialogos()
    {
        auto vigia = std::make_unique<QTimer>();
        vigia->setInterval(20);
        QObject::connect(vigia.get(), &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        vigia->start();
        return vigia;
    }

    // Runs every report item of the Reports menu on the database the data module is connected to.
    std::map<QString, Impresso> imprimeTodos()
    {
        std::map<QString, Impresso> r;
        QList<QAction*> itens;
        itensDeTela(zv::teste::acha<QMenu>(p, QStringLiteral("MiRelatoriosMenu")), itens);
        // The previews are closed once laid out.
        const auto vigia = fechaDialogos();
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
                const auto passos = passosDasTelas().find(nome);
                if (passos != passosDasTelas().end()) {
                    passos->second(tela, [tela] {
                        if (QAbstractButton* b = botaoImprimir(tela))
                            zv::teste::clica(b);
                        zv::teste::processa();
                    });
                }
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
            // What the screen said, for a report that printed nothing.
            if (i.layouts == 0)
                i.mensagens = mensagens().textos();
            mensagens().limpa();
            if (TelaAberta(nome))
                fecha(nome);
        }
        return r;
    }

    // Every query screen of the Consultas menu, the financial screens of Movimentação and the
    // cheque and card registries opened
    // from their items, their period set to the store's, their query button pressed: what each
    // shows.
    std::map<QString, QStringList> mostraTodas()
    {
        std::map<QString, QStringList> r;
        QList<QAction*> itens;
        itensDeTela(zv::teste::acha<QMenu>(p, QStringLiteral("MiConsultasMenu")), itens);
        for (const char* nome : {"MiPagar", "MiReceber", "Midespesas", "MiReceitas", "MiControle", "MiCaixa", "MiCheque", "MiCartao"})
            itens << zv::teste::acha<QAction>(p, QString::fromLatin1(nome));
        const auto vigia = fechaDialogos();
        for (QAction* a : itens) {
            const QString nome = a->objectName();
            if (!a->isEnabled() || !a->isVisible())
                continue;
            zv::rel::ModoVerificacao modo;
            QApplication::setActiveWindow(p);
            a->trigger();
            zv::teste::processa();
            QWidget* tela = TelaAberta(nome);
            if (!tela)
                continue;
            definePeriodo(tela);
            if (QAbstractButton* b = botaoConsultar(tela))
                zv::teste::clica(b);
            zv::teste::processa();
            if ((tela = TelaAberta(nome))) {
                r[nome] = textosDaTela(tela);
                fecha(nome);
            }
            mensagens().limpa();
        }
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

} // namespace zv::teste::relatorios
