#include "frame/forms/CampoColuna.h"

#include "platform/core/Erro.h"
#include "platform/db/LarguraColuna.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr const char* kColuna = "zvColuna";
constexpr const char* kMaximo = "zvMaximoMemo";
constexpr const char* kMaximoCelula = "zvMaximoCelula";

// Gives each text editor a grid opens in a cell (a child of its viewport) the grid's maximum.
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
        if (e->type() == QEvent::ChildPolished)
            if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(e)->child()))
                editor->setMaxLength(m_grade->property(kMaximoCelula).toInt());
        return false;
    }

private:
    QAbstractItemView* m_grade;
};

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
    QObject::connect(campo, &QPlainTextEdit::textChanged, campo, [campo] {
        const int n = campo->property(kMaximo).toInt();
        const int excesso = int(campo->toPlainText().size()) - n;
        if (excesso <= 0)
            return;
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
    });
}

void limitaCelulasAColuna(QAbstractItemView* grade, const QString& tabela, const QString& coluna, int maximo)
{
    const bool jaLigada = grade->property(kMaximoCelula).isValid();
    grade->setProperty(kMaximoCelula, limiteDe(tabela, coluna, maximo));
    marca(grade, tabela, coluna);
    if (!jaLigada)
        new LimiteCelulas(grade);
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

int maximoDaCelula(const QAbstractItemView* grade) { return grade ? grade->property(kMaximoCelula).toInt() : 0; }
