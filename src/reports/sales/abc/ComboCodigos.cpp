#include "reports/sales/abc/ComboCodigos.h"

#include "platform/db/Consulta.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

const QString TComboCodigos::Todos = QStringLiteral("<<TODOS>>");

void TComboCodigos::preenche(const QSqlDatabase& db, QComboBox* c, const QString& sql, bool todos, const QString& nome,
                             const QVariant& valor)
{
    m_itens.clear();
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
    for (const auto& [n, cd] : m_itens)
        if (n == nome)
            return QString::number(cd);
    return {};
}

void TComboCodigos::procura(QComboBox* c, QLineEdit* codigo) const
{
    codigo->setText(this->codigo(c->currentText()));
}

namespace ListasFiltro {

QString grupos()
{
    return QStringLiteral("SELECT nmGrupo AS Nome, cdGrupo AS Codigo FROM Grupo ORDER BY nmGrupo");
}

QString subgrupos()
{
    return QStringLiteral("SELECT nmSubGrupo AS Nome, cdSubGrupo AS Codigo FROM SubGrupo ORDER BY nmSubGrupo");
}

QString fabricantes()
{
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
