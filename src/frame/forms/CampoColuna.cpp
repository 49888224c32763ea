#include "frame/forms/CampoColuna.h"

#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"
#include "platform/db/LarguraColuna.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kColuna = "zvColuna";
constexpr const char* kMaximo = "zvMaximoMemo";
constexpr const char* kMaximoCelula = "zvMaximoCelula";

// The box's limit: the column's width, or the screen's own shorter one.
int limiteDe(const QString& tabela, const QString& coluna, int maximo)
{
    const int largura = zv::db::larguraDe(tabela, coluna);
    return maximo > 0 ? std::min(maximo, largura) : largura;
}

void marca(QObject* campo, const QString& tabela, const QString& coluna)
{
    campo->setProperty(kColuna, QString(tabela + QLatin1Char('.') + coluna));
}

// The maximum of a grid's cells in one of its columns: that column's own, else the whole grid's
// (key -1); 0 when neither is bound.
int maximoNaGrade(const QAbstractItemView* grade, int coluna)
{
    const QVariantMap limites = grade->property(kMaximoCelula).toMap();
    return limites.value(QString::number(coluna), limites.value(QStringLiteral("-1"), 0)).toInt();
}

// Gives each text editor a grid opens in a cell (a child of its viewport) the maximum of the cell's
// column.
class LimiteCelulas : public QObject {
public:
    explicit LimiteCelulas(QAbstractItemView* grade)
        : QObject(grade)
        , m_grade(grade)
    {
        grade->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ChildPolished)
            return false;
        auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(e)->child());
        if (!editor)
            return false;
        // The editor already sits over its cell.
        QModelIndex celula = m_grade->indexAt(editor->geometry().center());
        if (!celula.isValid())
            celula = m_grade->currentIndex();
        const int maximo = maximoNaGrade(m_grade, celula.column());
        if (maximo <= 0 || editor->maxLength() == maximo)
            return false;
        // The limit puts the text back in the editor, which drops the selection the grid gave it as
        // it opened (its whole text, so that a key typed replaces the cell's text, not follows it):
        // the selection and the cursor stay as they were.
        const int inicio = editor->selectionStart();
        const int tamanho = int(editor->selectedText().size());
        const int cursor = editor->cursorPosition();
        editor->setMaxLength(maximo);
        const int fim = int(editor->text().size());
        if (inicio >= 0 && inicio + tamanho <= fim) {
            if (cursor == inicio)
                editor->setSelection(inicio + tamanho, -tamanho);
            else
                editor->setSelection(inicio, tamanho);
        } else {
            editor->setCursorPosition(std::min(cursor, fim));
        }
        return false;
    }

private:
    QAbstractItemView* m_grade;
};

// The warning of a text pasted into a memo past its maximum, naming the memo by its caption.
void avisaTextoCortado(const QPlainTextEdit* campo, int maximo, int retirados)
{
    const QString nome = NomeCampo(campo);
    zv::mensagens().avisa(QStringLiteral("O texto colado passa de %1 caracteres, o máximo %2: os %3 caracteres "
                                         "finais não foram incluídos.")
                              .arg(maximo)
                              .arg(nome.isEmpty() ? QStringLiteral("deste campo") : QStringLiteral("do campo \"%1\"").arg(nome))
                              .arg(retirados));
}

} // namespace

void limitaAColuna(QLineEdit* campo, const QString& tabela, const QString& coluna, int maximo)
{
    campo->setMaxLength(limiteDe(tabela, coluna, maximo));
    marca(campo, tabela, coluna);
}

void limitaAColuna(QComboBox* campo, const QString& tabela, const QString& coluna, int maximo)
{
    if (!campo->lineEdit())
        throw zv::Erro(QStringLiteral("A lista %1 não é editável.").arg(campo->objectName()));
    limitaAColuna(campo->lineEdit(), tabela, coluna, maximo);
    marca(campo, tabela, coluna);
}

void limitaAColuna(QPlainTextEdit* campo, const QString& tabela, const QString& coluna, int maximo)
{
    const int limite = limiteDe(tabela, coluna, maximo);
    const bool jaLigado = campo->property(kMaximo).isValid();
    campo->setProperty(kMaximo, limite);
    marca(campo, tabela, coluna);
    if (jaLigado)
        return;
    // How many characters the last change put in: one for a key, more for a paste or a drop.
    auto incluidos = std::make_shared<int>(0);
    QObject::connect(campo->document(), &QTextDocument::contentsChange, campo,
                     [incluidos](int, int, int adicionados) { *incluidos = adicionados; });
    QObject::connect(campo, &QPlainTextEdit::textChanged, campo, [campo, incluidos] {
        const int n = campo->property(kMaximo).toInt();
        const int excesso = int(campo->toPlainText().size()) - n;
        if (excesso <= 0)
            return;
        const bool colado = *incluidos > 1;
        // What went in last sits just before the cursor: that much comes out again.
        QTextCursor c = campo->textCursor();
        const int fim = c.position();
        const int inicio = std::max(0, fim - excesso);
        c.setPosition(inicio);
        c.setPosition(fim, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        const int resto = int(campo->toPlainText().size()) - n;
        if (resto > 0) {
            c.movePosition(QTextCursor::End);
            c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, resto);
            c.removeSelectedText();
        }
        QApplication::beep();
        // A key past the maximum shows nothing where it is typed; the tail of a pasted text would go
        // unseen: the user is told, once the paste is over (not inside the memo's change).
        if (colado)
            QTimer::singleShot(0, campo, [campo, n, excesso] { avisaTextoCortado(campo, n, excesso); });
    });
}

void limitaCelulasAColuna(QAbstractItemView* grade, const QString& tabela, const QString& coluna, int maximo, int colunaDaGrade)
{
    const bool jaLigada = grade->property(kMaximoCelula).isValid();
    QVariantMap limites = grade->property(kMaximoCelula).toMap();
    limites.insert(QString::number(colunaDaGrade < 0 ? -1 : colunaDaGrade), limiteDe(tabela, coluna, maximo));
    grade->setProperty(kMaximoCelula, limites);
    QStringList ligacoes = colunaDoCampo(grade).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ligacoes << tabela + QLatin1Char('.') + coluna + (colunaDaGrade < 0 ? QString() : QLatin1Char('@') + QString::number(colunaDaGrade));
    grade->setProperty(kColuna, ligacoes.join(QLatin1Char(';')));
    if (!jaLigada)
        new LimiteCelulas(grade);
}

void limitaCodigoAColuna(QLineEdit* campo, const QString& tabela, const QString& coluna)
{
    const zv::db::MedidaColuna m = zv::db::medidaColuna(tabela, coluna);
    int maximo = 0;
    if (m.tipo == zv::db::MedidaColuna::Tipo::Inteiro)
        maximo = m.digitos;
    else if (m.tipo == zv::db::MedidaColuna::Tipo::Texto && m.comprimento > 0)
        maximo = m.comprimento;
    else
        throw zv::Erro(QStringLiteral("A coluna %1.%2 não guarda um código.").arg(tabela, coluna));
    campo->setMaxLength(maximo);
    marca(campo, tabela, coluna);
}

std::optional<int> codigoDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int codigo = t.toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

QString mensagemCodigoInvalido(const QString& campo, const QString& texto)
{
    return QStringLiteral("Código inválido em \"%1\": %2.").arg(campo, texto.trimmed());
}

QLineEdit* campoDaColuna(QWidget* pai, const char* nome, const QString& tabela, const QString& coluna, int maximo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    limitaAColuna(e, tabela, coluna, maximo);
    return e;
}

QString colunaDoCampo(const QObject* campo) { return campo ? campo->property(kColuna).toString() : QString(); }

int maximoDoMemo(const QPlainTextEdit* campo) { return campo ? campo->property(kMaximo).toInt() : 0; }

int maximoDaCelula(const QAbstractItemView* grade, int colunaDaGrade) { return grade ? maximoNaGrade(grade, colunaDaGrade) : 0; }
