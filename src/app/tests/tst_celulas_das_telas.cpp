// Every grid of every screen of the menu, as its menu item builds it (a registry on its data page
// after Novo), whose cells the user types into: a number cell takes a typed text as the one reader
// of typed numbers reads it, or refuses it with a message and keeps what it had (never "12,5O", never
// "1.234" as 1,234); and a cell opened by a key typed on it takes that key in place of its old text.
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "TestePrincipal.h"
#include "TodasAsTelas.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>

#include <functional>
#include <iterator>
#include <optional>

using namespace zv::teste;

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class CelulasDasTelas : public TestePrincipalCompleto {
protected:
    // Each screen of the menu built, shown and (a registry) turned to a new record; `celula` runs for
    // every cell of its grids the user may type into (the first row of each column of a grid that has
    // rows), with the grid and the column's title.
    void paraCadaCelula(const std::function<void(QAbstractItemView*, const QModelIndex&, const QString&)>& celula)
    {
        for (const QString& item : TelasRegistradas()) {
            SCOPED_TRACE(item.toStdString());
            QWidget* tela = criaTelaOuNada(item, p);
            if (!tela)
                continue;
            try {
                tela->show();
                processa();
                if (auto* cadastro = qobject_cast<TFrmMdCadastro*>(tela);
                    cadastro && cadastro->PgCtrolMdCadastro->indexOf(cadastro->TBSheetMdCadastroDados) >= 0)
                    paraNovoRegistro(cadastro);
            } catch (const std::exception&) {
            }
            QApplication::setActiveWindow(p);
            QSet<QAbstractItemView*> vistas;
            const auto varre = [&] {
                for (QAbstractItemView* grade : tela->findChildren<QAbstractItemView*>()) {
                    QAbstractItemModel* m = grade->model();
                    // The grid's frozen columns are a view of their own over the same cells.
                    if (vistas.contains(grade) || !m || m->rowCount() == 0 || !grade->isVisibleTo(tela) || !grade->isEnabled()
                        || grade->objectName().isEmpty() || grade->objectName().endsWith(QStringLiteral("_fixas"))
                        || !(grade->editTriggers() & QAbstractItemView::EditKeyPressed))
                        continue;
                    vistas.insert(grade);
                    SCOPED_TRACE(grade->objectName().toStdString());
                    for (int c = 0; c < m->columnCount(); ++c) {
                        const QModelIndex i = m->index(0, c);
                        if (!(m->flags(i) & Qt::ItemIsEditable) || !(m->flags(i) & Qt::ItemIsEnabled))
                            continue;
                        try {
                            celula(grade, i, m->headerData(c, Qt::Horizontal).toString());
                        } catch (const std::exception& e) {
                            ADD_FAILURE() << zv::mensagemDe(e).toStdString();
                        }
                        // A cell left open is closed without its text.
                        if (QWidget* editor = QApplication::focusWidget(); editor && grade->isAncestorOf(editor))
                            tecla(editor, Qt::Key_Escape);
                    }
                }
            };
            varre();
            // A registry's print page (the card brands' rate table).
            auto* cadastro = qobject_cast<TFrmMdCadastro*>(tela);
            if (cadastro) {
                const int impressao = cadastro->PgCtrolMdCadastro->indexOf(cadastro->TBSheetMdCdRelatorio);
                if (impressao >= 0 && cadastro->PgCtrolMdCadastro->isTabEnabled(impressao)
                    && cadastro->PgCtrolMdCadastro->isTabVisible(impressao)) {
                    try {
                        cadastro->PgCtrolMdCadastro->setCurrentIndex(impressao);
                        processa();
                        varre();
                    } catch (const std::exception&) {
                    }
                }
            }
            // Each page of the screen's own page controls (a registry's data page stays in front).
            for (QTabWidget* paginas : tela->findChildren<QTabWidget*>()) {
                if ((cadastro && paginas == cadastro->PgCtrolMdCadastro) || !paginas->isVisibleTo(tela))
                    continue;
                for (int i = 0; i < paginas->count(); ++i) {
                    if (i == paginas->currentIndex() || !paginas->isTabEnabled(i) || !paginas->isTabVisible(i))
                        continue;
                    try {
                        paginas->setCurrentIndex(i);
                        processa();
                    } catch (const std::exception&) {
                        continue;
                    }
                    varre();
                }
            }
            mensagens().responde({false, false, false, false});
            // The box with the focus is left while the screen is whole.
            if (QWidget* foco = QApplication::focusWidget(); foco && tela->isAncestorOf(foco))
                foco->clearFocus();
            processa();
            delete tela;
            processa();
        }
    }
};

// Opens a cell's editor as the user does (the cell made current, F2) and types `texto` into it; the
// editor, or none when the cell opens none (a cell the screen keeps from typing, or a dialog).
QLineEdit* abreCelula(QAbstractItemView* grade, const QModelIndex& celula, const QString& texto)
{
    grade->setFocus(Qt::MouseFocusReason);
    grade->setCurrentIndex(celula);
    processa();
    tecla(grade, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !grade->isAncestorOf(editor))
        return nullptr;
    digita(editor, texto);
    return editor;
}

// The titles of grid columns that hold numbers: amounts, prices, quantities, rates.
bool colunaDeNumero(const QString& titulo)
{
    static const QRegularExpression palavras(
        u("valor|^vl|qtd|quant|pre[cç]o|taxa|%|juros|multa|desconto|acr[eé]s|total|saldo|markup|icms|ipi|frete|solic|cheg|"
          "conferid|peso|comiss|amortiz|corrigido|custo|varejo|atacado|promo"),
        QRegularExpression::CaseInsensitiveOption);
    return titulo.contains(palavras);
}

// The number a text reads as, any decimals taken; none for a text that is not one.
std::optional<double> lido(const QString& texto)
{
    try {
        return zv::numeroDigitado(texto, QStringLiteral("Célula"));
    } catch (const zv::Erro&) {
        return std::nullopt;
    }
}

TEST_F(CelulasDasTelas, CelulaDeNumeroLeEstritoOuRecusaSemEscrever)
{
    const char* textos[] = {"1,250", "1.234", "1.234,5", "12,5O", "R$ 9,90", "", "1e3"};
    int celulas = 0;
    QStringList erros;
    paraCadaCelula([&](QAbstractItemView* grade, const QModelIndex& i, const QString& titulo) {
        if (!colunaDeNumero(titulo))
            return;
        ++celulas;
        // Another box of the screen, for leaving the open cell with a click.
        QLineEdit* outraCaixa = nullptr;
        for (QLineEdit* e : grade->window()->findChildren<QLineEdit*>())
            if (!outraCaixa && e->isVisible() && e->isEnabled() && !grade->isAncestorOf(e) && e->focusPolicy() & Qt::ClickFocus)
                outraCaixa = e;
        for (int passo = 0; passo < (outraCaixa ? 2 : 1) * int(std::size(textos)); ++passo) {
            const QString texto = u(textos[passo % std::size(textos)]);
            const bool clicando = passo >= int(std::size(textos));
            const QString antes = i.data(Qt::DisplayRole).toString();
            mensagens().limpa();
            mensagens().responde({false, false, false, false});
            QLineEdit* editor = abreCelula(grade, i, QStringLiteral("7"));
            if (!editor)
                return; // a cell that opens a dialog or a list, not a box
            editor->setText(texto); // as pasted past the key filter
            if (clicando)
                clicaComMouse(outraCaixa);
            else
                tecla(editor, Qt::Key_Return);
            processa();
            if (QWidget* aberto = QApplication::focusWidget(); aberto && aberto != grade && grade->isAncestorOf(aberto))
                tecla(aberto, Qt::Key_Escape); // the editor kept open by its refusal
            const QString depois = grade->model()->index(i.row(), i.column()).data(Qt::DisplayRole).toString();
            const std::optional<double> digitado = lido(texto);
            const QString onde = QStringLiteral("%1 \"%2\": \"%3\" → \"%4\"%5")
                                     .arg(grade->objectName(), titulo, texto, depois,
                                          clicando ? QStringLiteral(" (clique em outra caixa)") : QString());
            if (depois == antes && (texto.isEmpty() ? depois.isEmpty() || lido(depois) == 0.0 : lido(depois) == digitado))
                continue; // the same number as before
            if (depois == antes) {
                if (mensagens().textos().isEmpty())
                    erros << onde + QStringLiteral(" (recusado sem aviso)");
                continue;
            }
            if (texto.isEmpty()) {
                if (!depois.isEmpty() && lido(depois) != 0.0)
                    erros << onde;
                continue;
            }
            if (!digitado || lido(depois) != digitado)
                erros << onde;
        }
    });
    EXPECT_EQ(erros.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GE(celulas, 3);
}

// A cell opened by a key typed on it holds that key alone: what the user types replaces the cell's
// text, in every grid that opens its cells on a typed key.
TEST_F(CelulasDasTelas, TeclaDigitadaNaCelulaTrocaOTextoAntigo)
{
    int celulas = 0;
    QStringList erros;
    paraCadaCelula([&](QAbstractItemView* grade, const QModelIndex& i, const QString& titulo) {
        if (!(grade->editTriggers() & QAbstractItemView::AnyKeyPressed))
            return;
        // A text of its own in the cell first, as one typed there earlier.
        mensagens().responde({false, false, false, false});
        QLineEdit* editor = abreCelula(grade, i, QStringLiteral("1"));
        if (!editor)
            return;
        tecla(editor, Qt::Key_Return);
        processa();
        if (QWidget* aberto = QApplication::focusWidget(); aberto && aberto != grade && grade->isAncestorOf(aberto))
            tecla(aberto, Qt::Key_Escape);
        if (i.data(Qt::DisplayRole).toString().isEmpty())
            return; // a cell that keeps no text of this kind
        ++celulas;
        grade->setFocus(Qt::OtherFocusReason);
        grade->setCurrentIndex(i);
        processa();
        tecla(grade, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !grade->isAncestorOf(editor))
            return;
        // A masked cell (a date) shows its separators beside the key.
        if (editor->text().remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))) != QStringLiteral("2"))
            erros << QStringLiteral("%1 \"%2\": \"%3\"").arg(grade->objectName(), titulo, editor->text());
        tecla(editor, Qt::Key_Escape);
    });
    EXPECT_EQ(erros.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GE(celulas, 3);
}

} // namespace
