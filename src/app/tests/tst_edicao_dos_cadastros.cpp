// Every registry screen of the menu, opened from its menu item, in the middle of a new record with a
// box typed into: each thing the user may do next — the list page, the print page, the buttons the
// edit leaves off by their Alt letters, another screen of the menu and back, closing the window —
// asks about the record or leaves it as typed; none throws it away without a word. A number box
// holding a number it refuses stops the step to the list page, saying why.
#include "frame/forms/CampoNumero.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Erro.h"
#include "TestePrincipal.h"
#include "TodasAsTelas.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

using namespace zv::teste;

namespace {

using EdicaoDosCadastros = TestePrincipalCompleto;

// The first box of the data page that takes a typed text as typed (a name, a description): the
// focus in it, "ZV1" typed; none when no box does.
QLineEdit* digitaNosDados(TFrmMdCadastro* t)
{
    QList<QLineEdit*> caixas;
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && t->TBSheetMdCadastroDados->isAncestorOf(e))
        caixas << e;
    caixas += t->TBSheetMdCadastroDados->findChildren<QLineEdit*>();
    for (QLineEdit* e : caixas) {
        if (!e->isVisibleTo(t) || !e->isEnabled() || e->isReadOnly() || !e->inputMask().isEmpty() || e->maxLength() < 4
            || qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        QApplication::setActiveWindow(t->window());
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        digita(e, QStringLiteral("ZV1"));
        if (e->text() == QStringLiteral("ZV1") && e->hasFocus())
            return e;
        e->clear();
    }
    return nullptr;
}

int teclaDe(const QString& texto)
{
    const QKeySequence s = QKeySequence::mnemonic(texto);
    return s.isEmpty() ? 0 : int(s[0].key());
}

TEST_F(EdicaoDosCadastros, CadaAcaoDuranteAEdicaoPerguntaOuMantemOTexto)
{
    const QStringList telas = TelasRegistradas();
    // The other screen opened in the middle of the edit.
    const QString outra = QStringLiteral("MiCargos");
    int cadastros = 0;
    int numeros = 0; // registries whose number box was tried
    QStringList erros;
    for (const QString& item : telas) {
        QAction* acao = p->findChild<QAction*>(item);
        if (acao && !ehCadastro(item, p))
            acao = nullptr;
        if (!acao || item == outra)
            continue;
        SCOPED_TRACE(item.toStdString());
        try {
            acao->trigger();
            processa();
        } catch (const std::exception&) {
        }
        auto* t = qobject_cast<TFrmMdCadastro*>(TelaAberta(item));
        if (!t || t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCadastroConsulta) < 0
            || t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCadastroDados) < 0 || t->listaMantemAEdicao()) {
            if (TelaAberta(item))
                fecha(item);
            continue;
        }
        QLineEdit* caixa = nullptr;
        try {
            paraNovoRegistro(t);
            caixa = digitaNosDados(t);
        } catch (const std::exception& e) {
            ADD_FAILURE() << zv::mensagemDe(e).toStdString();
        }
        if (t->Status != TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo) || !caixa) {
            t->Status = TFrmMdCadastro::Padrao;
            fecha(item);
            continue;
        }
        ++cadastros;
        const QString digitado = caixa->text();
        // After each action: the record still being typed, with the text, on its page, and the
        // question asked where the action would have left the record.
        const QPointer<QLineEdit> vivo(caixa);
        const auto confere = [&](const QString& acao, const QString& pergunta) {
            if (!vivo || !TelaAberta(item)) {
                erros << QStringLiteral("%1, %2: a janela fechou com a edição").arg(item, acao);
                throw zv::Erro(QStringLiteral("janela fechada"));
            }
            const bool editando = t->Status == TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo);
            if (!editando || caixa->text() != digitado)
                erros << QStringLiteral("%1, %2: a edição se perdeu (\"%3\")").arg(item, acao, caixa->text());
            else if (!pergunta.isEmpty() && !mensagens().contem(pergunta))
                erros << QStringLiteral("%1, %2: não perguntou (%3)").arg(item, acao, mensagens().textos().join(QLatin1Char('|')));
        };
        try {
            // The list page, the question answered Cancelar.
            mensagens().limpa();
            mensagens().responde({zv::Mensagens::Botao::Cancelar});
            t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
            processa();
            confere(QStringLiteral("aba da lista"), QStringLiteral("Deseja salvar as alterações?"));
            // The print page, then back to the record.
            if (t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio) >= 0
                && t->PgCtrolMdCadastro->isTabEnabled(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio))
                && t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio))) {
                mensagens().limpa();
                t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
                processa();
                t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
                processa();
                confere(QStringLiteral("aba de impressão"), {});
                if (!t->BtnMdSalvar->isEnabled())
                    erros << item + QStringLiteral(", aba de impressão: Salvar ficou desligado");
            }
            // The buttons the edit leaves off, by their Alt letters, from the box.
            for (QPushButton* b : {t->BtnMdNovo, t->BtnMdAlterar, t->BtnMdExcluir, t->BtnMdPrimeiro, t->BtnMdAnterior,
                                   t->BtnMdProximo, t->BtnMdUltimo, t->BtnMdImprimir}) {
                const int letra = teclaDe(b->text());
                if (!letra || b->isEnabled())
                    continue;
                mensagens().limpa();
                caixa->setFocus(Qt::TabFocusReason);
                tecla(caixa, letra, Qt::AltModifier);
                processa();
                confere(QStringLiteral("Alt+") + QKeySequence(letra).toString() + QStringLiteral(" (") + b->objectName() + QLatin1Char(')'), {});
            }
            // Another screen of the menu, then back to this one.
            if (QAction* a = p->findChild<QAction*>(outra)) {
                // A screen that goes back to its list when activated asks first.
                mensagens().limpa();
                mensagens().responde({zv::Mensagens::Botao::Cancelar});
                a->trigger();
                processa();
                if (QMdiSubWindow* j = t->janelaMdi(); j && j->mdiArea())
                    j->mdiArea()->setActiveSubWindow(j);
                processa();
                confere(QStringLiteral("outra tela do menu"), {});
                if (TelaAberta(outra))
                    fecha(outra);
            }
            // A number box of the page holding a number it refuses, then the list page clicked: the
            // box's refusal is said and the page stays, the text as typed.
            for (QLineEdit* n : t->TBSheetMdCadastroDados->findChildren<QLineEdit*>()) {
                if (casasDoCampo(n) != 2 || !n->isVisibleTo(t) || !n->isEnabled() || n->isReadOnly())
                    continue;
                n->setFocus(Qt::TabFocusReason);
                n->selectAll();
                digita(n, QStringLiteral("2,501"));
                if (n->text() != QStringLiteral("2,501"))
                    break;
                ++numeros;
                mensagens().limpa();
                QTabBar* abas = t->PgCtrolMdCadastro->tabBar();
                const QPoint ponto = abas->tabRect(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCadastroConsulta)).center();
                for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent e(tipo, QPointF(ponto), QPointF(abas->mapToGlobal(ponto)), Qt::LeftButton,
                                  tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(abas, &e);
                }
                processa();
                if (t->PgCtrolMdCadastro->currentWidget() != t->TBSheetMdCadastroDados || n->text() != QStringLiteral("2,501")
                    || !mensagens().textos().value(0).contains(QStringLiteral("\"2,501\"")))
                    erros << QStringLiteral("%1, número recusado e aba da lista: %2 (%3)")
                                 .arg(item, n->objectName(), mensagens().textos().join(QLatin1Char('|')));
                // The box emptied again, its exit passing.
                n->setFocus(Qt::TabFocusReason);
                n->selectAll();
                digita(n, QStringLiteral("1"));
                caixa->setFocus(Qt::TabFocusReason);
                processa();
                break;
            }
            // Closing the window, the question answered Cancelar.
            mensagens().limpa();
            mensagens().responde({zv::Mensagens::Botao::Cancelar});
            if (QMdiSubWindow* j = t->janelaMdi())
                j->close();
            processa();
            confere(QStringLiteral("fechar a janela"), QStringLiteral("Deseja salvar as alterações antes de fechar?"));
        } catch (const std::exception& e) {
            if (vivo)
                ADD_FAILURE() << zv::mensagemDe(e).toStdString();
        }
        if (vivo && TelaAberta(item)) {
            t->Status = TFrmMdCadastro::Padrao;
            fecha(item);
        }
    }
    erros.removeDuplicates();
    EXPECT_EQ(erros.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GT(cadastros, 20);
    EXPECT_GT(numeros, 3);
}

} // namespace
