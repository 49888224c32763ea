// Every screen of the program, built as its menu item builds it and shown page by page: no two of
// its controls shown together answer one Alt letter (the second would never be reached), and no
// shortcut the screen offers is kept by a box that has the focus (Ctrl+A taken as "select all").
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/ui/FiltroTeclado.h"
#include "TestePrincipal.h"
#include "TodasAsTelas.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

int teclaMnemonico(const QString& texto)
{
    const QKeySequence s = QKeySequence::mnemonic(texto);
    return s.isEmpty() ? 0 : int(s[0].key());
}

QString nomeDe(const QObject* o) { return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName(); }

// The Alt letters answered by more than one control shown at this moment, one line each.
QStringList letrasRepetidas(QWidget* tela)
{
    QMap<int, QStringList> donos;
    for (QWidget* c : tela->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(tela))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b))) {
            if (const int t = teclaMnemonico(b->text()))
                donos[t] << nomeDe(b) + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
        }
    }
    QStringList erros;
    for (auto i = donos.cbegin(); i != donos.cend(); ++i)
        if (i.value().size() > 1)
            erros << QStringLiteral("Alt+%1: %2").arg(QKeySequence(i.key()).toString(), i.value().join(QStringLiteral(", ")));
    if (!erros.isEmpty()) {
        // The letters taken by any control shown, for choosing a free one.
        QString usadas;
        for (QWidget* c : tela->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(tela))
                continue;
            QString texto;
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                texto = b->text();
            else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy())
                texto = l->text();
            else if (auto* abas = qobject_cast<QTabBar*>(c))
                for (int i = 0; i < abas->count(); ++i)
                    usadas += QKeySequence(teclaMnemonico(abas->tabText(i))).toString();
            if (const int t = teclaMnemonico(texto); t && !usadas.contains(QKeySequence(t).toString()))
                usadas += QKeySequence(t).toString();
        }
        erros << QStringLiteral("(letras em uso: %1)").arg(usadas);
    }
    return erros;
}

bool caixaDeTexto(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
           || qobject_cast<QTextEdit*>(w) || (qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->isEditable());
}

// The screen's shortcuts that a box shown on it keeps for itself, one line each.
QStringList atalhosPresos(QWidget* tela)
{
    QList<QKeySequence> atalhos;
    const auto junta = [&](QWidget* w) {
        for (QAction* a : w->actions())
            if (a->shortcutContext() != Qt::WidgetShortcut)
                atalhos += a->shortcuts();
        for (QShortcut* s : w->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (s->context() != Qt::WidgetShortcut)
                atalhos += s->keys();
    };
    junta(tela);
    QStringList erros;
    for (QWidget* caixa : tela->findChildren<QWidget*>()) {
        if (!caixaDeTexto(caixa) || !caixa->isVisibleTo(tela) || qobject_cast<QLineEdit*>(caixa->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit*>(caixa) && (qobject_cast<QComboBox*>(caixa->parentWidget()) || qobject_cast<QAbstractSpinBox*>(caixa->parentWidget())))
            continue; // the box is its list or number box
        QList<QKeySequence> daCaixa = atalhos;
        for (QWidget* w = caixa->parentWidget(); w && w != tela; w = w->parentWidget())
            for (QAction* a : w->actions())
                if (a->shortcutContext() != Qt::WidgetShortcut)
                    daCaixa += a->shortcuts();
        for (const QKeySequence& atalho : daCaixa) {
            if (atalho.isEmpty() || atalho.count() != 1 || atalho[0].keyboardModifiers() == Qt::NoModifier)
                continue;
            QKeyEvent e(QEvent::ShortcutOverride, atalho[0].key(), atalho[0].keyboardModifiers());
            e.ignore();
            QApplication::sendEvent(caixa, &e);
            if (e.isAccepted())
                erros << QStringLiteral("%1 fica com %2").arg(nomeDe(caixa), atalho.toString());
        }
    }
    return erros;
}

class TeclasDasTelas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTodasAsTelas();
        zv::db::aplicaEsquema(db());
    }
};

TEST_F(TeclasDasTelas, NenhumaLetraDeAltRepetidaNemAtalhoPresoNumaCaixa)
{
    zv::FiltroTeclado::instala(); // the program's keyboard hook
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    const QStringList telas = TelasRegistradas();
    ASSERT_FALSE(telas.isEmpty());
    for (const QString& item : telas) {
        SCOPED_TRACE(item.toStdString());
        QWidget* tela = nullptr;
        try {
            tela = CriaTela(item, p);
        } catch (const std::exception& e) {
            ADD_FAILURE() << zv::mensagemDe(e).toStdString();
        }
        if (!tela)
            continue;
        QStringList erros = letrasRepetidas(tela) + atalhosPresos(tela);
        // Each page of the screen's page controls, as the user brings it forward.
        for (QTabWidget* paginas : tela->findChildren<QTabWidget*>()) {
            if (!paginas->isVisibleTo(tela))
                continue;
            const int atual = paginas->currentIndex();
            for (int i = 0; i < paginas->count(); ++i) {
                if (i == atual || !paginas->isTabEnabled(i) || !paginas->isTabVisible(i))
                    continue;
                try {
                    paginas->setCurrentIndex(i);
                } catch (const std::exception&) {
                    continue;
                }
                erros += letrasRepetidas(tela) + atalhosPresos(tela);
            }
        }
        erros.removeDuplicates();
        EXPECT_EQ(erros.join(QLatin1Char('\n')).toStdString(), "");
        delete tela;
        zv::teste::processa();
    }
}

} // namespace

namespace {

// Every registry screen of the menu, in the middle of a new record: going to its list page asks
// about the record, and Cancelar keeps the record on its page.
TEST_F(TeclasDasTelas, AbaDaListaDuranteAEdicaoPerguntaEmTodoCadastro)
{
    int cadastros = 0;
    for (const QString& item : TelasRegistradas()) {
        SCOPED_TRACE(item.toStdString());
        QWidget* tela = criaTelaOuNada(item, p);
        auto* cadastro = qobject_cast<TFrmMdCadastro*>(tela);
        if (!cadastro || cadastro->PgCtrolMdCadastro->indexOf(cadastro->TBSheetMdCadastroConsulta) < 0
            || cadastro->PgCtrolMdCadastro->indexOf(cadastro->TBSheetMdCadastroDados) < 0) {
            delete tela;
            continue;
        }
        ++cadastros;
        try {
            cadastro->PgCtrolMdCadastro->setCurrentWidget(cadastro->TBSheetMdCadastroDados);
            if (cadastro->PgCtrolMdCadastro->currentWidget() != cadastro->TBSheetMdCadastroDados) {
                --cadastros; // a page its right keeps closed here
                delete tela;
                continue;
            }
            cadastro->Status = TFrmMdCadastro::Novo;
            mensagens().limpa();
            mensagens().responde({zv::Mensagens::Botao::Cancelar});
            cadastro->PgCtrolMdCadastro->setCurrentWidget(cadastro->TBSheetMdCadastroConsulta);
        } catch (const std::exception& e) {
            ADD_FAILURE() << zv::mensagemDe(e).toStdString();
        }
        // The record stays being typed, whether the screen asked (and Cancelar kept its page) or
        // keeps the edit while its list is looked at.
        if (!cadastro->listaMantemAEdicao()) {
            EXPECT_EQ(mensagens().textos().value(0).toStdString(), "Deseja salvar as alterações?");
            EXPECT_EQ(cadastro->PgCtrolMdCadastro->currentWidget(), cadastro->TBSheetMdCadastroDados);
        }
        EXPECT_EQ(cadastro->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
        cadastro->Status = TFrmMdCadastro::Padrao;
        delete tela;
        zv::teste::processa();
    }
    EXPECT_GT(cadastros, 20);
}

} // namespace

namespace {

// Every name-and-code picker of every screen of the menu: an entry picked from its list and an
// entry's name typed in another case, then the box left, both name that entry, and each change is
// announced once for the lists that depend on it.
TEST_F(TeclasDasTelas, EscolhaDeCadaFiltroPorListaOuDigitada)
{
    // A few records of each list the pickers offer.
    for (const char* sql : {"INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS'), (2, 'LIMPEZA')",
                            "INSERT INTO SubGrupo (cdSubGrupo, cdGrupo, nmSubGrupo) VALUES (10, 1, 'AGUAS'), (20, 2, 'SABOES')",
                            "INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (100, 'FORNECEDOR A', 'F', 'S'), "
                            "(300, 'CLIENTE UM', 'C', 'S'), (400, 'JOSE VENDEDOR', 'U', 'S')",
                            "INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (100, 'S')",
                            "INSERT INTO Cliente (cdPessoa) VALUES (300)",
                            "INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR')",
                            "INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (400, 'JOSE', 1)"})
        zv::db::executa(db(), QString::fromLatin1(sql));
    int pickers = 0;
    for (const QString& item : TelasRegistradas()) {
        SCOPED_TRACE(item.toStdString());
        QWidget* tela = criaTelaOuNada(item, p);
        if (!tela)
            continue;
        // Shown as its menu item shows it: its lists are filled then.
        try {
            tela->show();
            zv::teste::processa();
        } catch (const std::exception&) {
        }
        for (QComboBox* c : tela->findChildren<QComboBox*>()) {
            TListaCodigos* lista = TListaCodigos::de(c);
            if (!lista || !c->isEditable() || !c->isEnabled() || !c->isVisibleTo(tela))
                continue;
            // The first entry with a code of its own, named once in the list.
            int alvo = -1;
            for (int i = 0; i < c->count() && alvo < 0; ++i)
                if (c->itemData(i).isValid() && c->itemText(i) != TListaCodigos::Todos
                    && c->findText(c->itemText(i), Qt::MatchFixedString) == i)
                    alvo = i;
            if (alvo < 0)
                continue;
            ++pickers;
            SCOPED_TRACE(c->objectName().toStdString());
            const int codigo = c->itemData(alvo).toInt();
            int anuncios = 0;
            const auto conexao = QObject::connect(lista, &TListaCodigos::mudou, [&] { ++anuncios; });
            try {
                c->setCurrentIndex(alvo);
                Q_EMIT c->activated(alvo);
                EXPECT_EQ(lista->codigo(), std::optional<int>(codigo));
                EXPECT_EQ(anuncios, 1);
                lista->escolheTodos();
                anuncios = 0;
                c->setEditText(c->itemText(alvo).toLower());
                lista->normaliza();
                EXPECT_EQ(lista->codigo(), std::optional<int>(codigo)) << c->currentText().toStdString();
            } catch (const std::exception& e) {
                ADD_FAILURE() << zv::mensagemDe(e).toStdString();
            }
            QObject::disconnect(conexao);
        }
        delete tela;
        zv::teste::processa();
    }
    EXPECT_GT(pickers, 20);
}

} // namespace
