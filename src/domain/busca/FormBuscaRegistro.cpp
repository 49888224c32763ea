#include "busca/FormBuscaRegistro.h"

#include "db/Consulta.h"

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
