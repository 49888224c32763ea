/*
 * Keeps the codes behind the names of a filter combo and builds the row of caption, combo and code
 * box that shows them. preenche loads the combo and the name-to-code list together; procura then
 * looks the combo's text up and writes its code. The queries in ListasFiltro supply the names, and
 * instalaAjuda adds the help item to a finished screen.
 */
#include "reports/sales/abc/ComboCodigos.h"

#include "frame/forms/MenuAjuda.h"
#include "platform/db/Consulta.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

const QString TComboCodigos::Todos = QStringLiteral("<<TODOS>>");

void TComboCodigos::preenche(const QSqlDatabase& db, QComboBox* c, const QString& sql, bool todos, const QString& nome,
                             const QVariant& valor)
{
    // Old names go together with the combo's entries, or codigo() would still answer for names no
    // longer offered.
    m_itens.clear();
    // The combo's signals stay blocked until this function returns, so its handlers do not run on
    // a half-filled list.
    const QSignalBlocker b(c);
    c->clear();
    if (!sql.isEmpty()) {
        zv::db::Consulta q(db, sql);
        if (!nome.isEmpty() && sql.contains(QLatin1Char(':') + nome))
            q.param(nome, valor);
        q.executa();
        while (q.proxima()) {
            m_itens << qMakePair(q.valor(0).toString(), q.valor(1).toInt());
            c->addItem(m_itens.last().first);
        }
    }
    if (todos)
        c->addItem(Todos);
    c->setCurrentIndex(todos ? c->count() - 1 : -1);
    c->setEditText(todos ? Todos : QString());
}

QString TComboCodigos::codigo(const QString& nome) const
{
    // The comparison is exact, case included, and of two equal names the first one listed gives
    // its code.
    for (const auto& [n, cd] : m_itens)
        if (n == nome)
            return QString::number(cd);
    return {};
}

void TComboCodigos::procura(QComboBox* c, QLineEdit* codigo) const
{
    codigo->setText(this->codigo(c->currentText()));
}

void TComboCodigos::monta(QWidget* pai, QGridLayout* g, int linha, const char* nomeRotulo, const QString& texto, QLabel*& rotulo,
                          const char* nomeCombo, QComboBox*& combo, const char* nomeCodigo, QLineEdit*& codigo)
{
    combo = new QComboBox(pai);
    combo->setObjectName(QString::fromLatin1(nomeCombo));
    combo->setEditable(true);
    // Pressing Enter must not add the typed text as an entry, since it would have no code in the
    // list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(280);
    codigo = new QLineEdit(pai);
    codigo->setObjectName(QString::fromLatin1(nomeCodigo));
    codigo->setReadOnly(true);
    codigo->setEnabled(false);
    codigo->setMaximumWidth(70);
    rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
    rotulo->setBuddy(combo);
    g->addWidget(rotulo, linha, 0);
    g->addWidget(combo, linha, 1);
    g->addWidget(codigo, linha, 2);
}

namespace ListasFiltro {

QString grupos()
{
    // The name must come first and the code second, as preenche reads the columns by position; the
    // same holds for the queries below.
    return QStringLiteral("SELECT nmGrupo AS Nome, cdGrupo AS Codigo FROM Grupo ORDER BY nmGrupo");
}

QString subgrupos()
{
    return QStringLiteral("SELECT nmSubGrupo AS Nome, cdSubGrupo AS Codigo FROM SubGrupo ORDER BY nmSubGrupo");
}

QString fabricantes()
{
    // Differs from fornecedores() by the extra condition on F.dsFlag.
    return QStringLiteral("SELECT P.nmPessoa AS Nome, P.cdPessoa AS Codigo FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa"
                          " WHERE P.dsAtivo = 'S' AND P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY P.nmPessoa");
}

QString fornecedores()
{
    return QStringLiteral("SELECT P.nmPessoa AS Nome, P.cdPessoa AS Codigo FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa"
                          " WHERE P.dsAtivo = 'S' AND P.Ser = 'F' ORDER BY P.nmPessoa");
}

QString clientes()
{
    return QStringLiteral("SELECT P.nmPessoa AS Nome, P.cdPessoa AS Codigo FROM Pessoa P INNER JOIN Cliente F ON P.cdPessoa = F.cdPessoa"
                          " WHERE P.dsAtivo = 'S' ORDER BY P.nmPessoa");
}

QString vendedores()
{
    return QStringLiteral("SELECT P.nmPessoa AS Nome, P.cdPessoa AS Codigo FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa"
                          " WHERE P.dsAtivo = 'S' ORDER BY P.nmPessoa");
}

} // namespace ListasFiltro

void instalaAjuda(QWidget* tela, int contexto)
{
    QAction* ajuda = criaAcaoAjuda(tela, contexto, "Ajuda2");
    // Reaches the controls that exist at this moment, nested ones included, so call it after the
    // screen is built. One shared action serves them all, and it replaces a control's standard
    // pop-up menu.
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->addAction(ajuda);
    }
}
