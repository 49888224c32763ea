#include "fiscal/nfe/ConfiguracaoNfe.h"

#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"

#include <QRegularExpression>

namespace zv::fiscal {

int ambienteNfe(int modo) { return modo == 3 ? 1 : modo; }

zv::nfe::ContextoNfe contextoNfe()
{
    TEstadoLogin& e = EstadoLogin();
    if (e.AutorizadorNFe.trimmed().isEmpty())
        e.AutorizadorNFe = QStringLiteral("SVRS");
    zv::nfe::ContextoNfe c;
    c.uf = e.ambienteNFe == 3 ? QStringLiteral("SCAN") : e.AutorizadorNFe;
    c.ambiente = ambienteNfe(e.ambienteNFe);
    c.certificado = e.Certificado;
    // Without the settings row (no database open) the component finds the certificate by its name.
    try {
        c.numeroSerie = ConfiguracaoLoja().atual()->texto(QStringLiteral("nrSerieCertificado")).trimmed();
    } catch (const std::exception&) {
    }
    c.segundos = e.nrSegundos.trimmed().toInt();
    c.proxyHost = e.PROXY;
    c.proxyUsuario = e.USUARIOPROXY;
    c.proxySenha = e.SENHAPROXY;
    return c;
}

QString fusoHorarioLoja()
{
    static const QRegularExpression forma(QStringLiteral("^[+-](0\\d|1[0-4]):[0-5]\\d$"));
    const QString f = ConfiguracaoLoja().atual()->texto(QStringLiteral("dsFusoHorario")).trimmed();
    return forma.match(f).hasMatch() ? f : QStringLiteral("-03:00");
}

QString dataHoraEvento(const QDateTime& momento, const QString& fuso)
{
    return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fuso;
}

} // namespace zv::fiscal
