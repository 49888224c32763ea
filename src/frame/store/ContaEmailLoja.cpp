/*
 * Builds the SMTP account from the store settings, answering none unless both the server and the
 * user have text after trimming.
 */
#include "frame/store/ContaEmailLoja.h"

#include "frame/session/Configuracao.h"
#include "frame/store/DAOLoja.h"

namespace zv::loja {

std::optional<zv::email::ContaSmtp> contaEmailLoja()
{
    const auto config = ConfiguracaoLoja().atual();
    zv::email::ContaSmtp c;
    c.servidor = config->texto(QStringLiteral("dsServidorSmtp")).trimmed();
    c.usuario = TDAOLoja::getEnviaEmailConfiguracao().trimmed();
    const QString dominio = config->texto(QStringLiteral("dsDominioEmail")).trimmed();
    // A user without "@" is still accepted when no domain is set; it then stays as stored, apart
    // from the trimming.
    if (!c.usuario.isEmpty() && !c.usuario.contains(QLatin1Char('@')) && !dominio.isEmpty())
        c.usuario += QLatin1Char('@') + dominio;
    if (c.servidor.isEmpty() || c.usuario.isEmpty())
        return std::nullopt;
    c.senha = TDAOLoja::getSenhaEmailConfiguracao();
    return c;
}

} // namespace zv::loja
