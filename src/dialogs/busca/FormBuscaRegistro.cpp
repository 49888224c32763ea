#include "dialogs/busca/FormBuscaRegistro.h"

#include "platform/db/Consulta.h"

#include <QMetaType>
#include <QVariant>

TFormBuscaRegistro::TFormBuscaRegistro(QWidget* pai, Opcoes opcoes, ConsultaRegistro consulta)
    : TFormBusca(pai, comModos(std::move(opcoes), consulta))
    , m_consulta(std::move(consulta))
{
}

TFormBusca::Opcoes TFormBuscaRegistro::comModos(Opcoes opcoes, const ConsultaRegistro& consulta)
{
    opcoes.modos.clear();
    opcoes.modosCodigo.clear();
    for (int i = 0; i < consulta.modos.size(); ++i) {
        const ConsultaRegistro::Modo& m = consulta.modos[i];
        opcoes.modos << m.titulo;
        if (m.filtro == ConsultaRegistro::Filtro::CodigoIgual || m.filtro == ConsultaRegistro::Filtro::CodigoPrefixo)
            opcoes.modosCodigo << i;
    }
    return opcoes;
}

void TFormBuscaRegistro::MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao)
{
    using Filtro = ConsultaRegistro::Filtro;
    QString sql = m_consulta.base;
    if (situacao == 1)
        sql += m_consulta.ativos;
    else if (situacao == 2)
        sql += m_consulta.inativos;

    bool temParametro = false;
    QVariant parametro;
    if (modo >= 0 && modo < m_consulta.modos.size()) {
        const ConsultaRegistro::Modo& m = m_consulta.modos[modo];
        if (m.filtro == Filtro::Nenhum) {
            sql += m.clausula;
        } else if (!m_consulta.modoSoComTexto || !texto.trimmed().isEmpty()) {
            sql += m.clausula;
            temParametro = true;
            if (m.filtro == Filtro::CodigoIgual) {
                bool ok = false;
                const int codigo = texto.trimmed().toInt(&ok);
                // A null compares equal to no code: a text that is no number lists nothing.
                parametro = ok ? QVariant(codigo) : QVariant(QMetaType(QMetaType::Int));
            } else {
                parametro = texto + QLatin1Char('%');
            }
        }
    }
    sql += m_consulta.extras;
    sql += m_consulta.ordem;

    consulta.prepara(sql);
    if (temParametro)
        consulta.param(QStringLiteral("Parametro"), parametro);
}

ConsultaRegistro ConsultaRegistro::tresModos(const QString& tabela, const QString& codigo, const QString& nome,
                                             const QString& tituloNome, const QString& modoNome, const QString& onde)
{
    using F = ConsultaRegistro::Filtro;
    ConsultaRegistro c;
    c.base = QStringLiteral("SELECT %1 AS Código, %2 AS %3 FROM %4 ").arg(codigo, nome, tituloNome, tabela);
    QString e = QStringLiteral("WHERE ");
    if (!onde.isEmpty()) {
        c.base += QStringLiteral("WHERE ") + onde + QLatin1Char(' ');
        e = QStringLiteral("AND ");
    }
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QStringLiteral("ORDER BY ") + nome},
               {QStringLiteral("Código"), F::CodigoPrefixo,
                e + QStringLiteral("CAST(%1 AS VARCHAR(10)) LIKE :Parametro ORDER BY %1").arg(codigo)},
               {modoNome, F::Nome, e + QStringLiteral("zv_fold(%1) LIKE zv_fold(:Parametro) ORDER BY %1").arg(nome)}};
    c.titulos = {QStringLiteral("Código"), tituloNome};
    return c;
}
