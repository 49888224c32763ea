#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

// The login state: one instance for the whole run, filled by the login.
class TEstadoLogin {
public:
    static constexpr int LinhasPermissao = 900;
    using LinhaPermissao = std::array<QString, 7>; // nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar, dsImprimir, dsBaixa

    QString cdUsuario;  // person code of the logged-in user (at most 6 characters)
    QString nmUsuario;  // user name as chosen on the login screen (at most 15 characters)
    std::array<LinhaPermissao, LinhasPermissao> Permissoes{};
    QString LiberaCaixaOperadores = QStringLiteral("N");
    QString TurnoAtual;
    int TentativasLogin = 0;
    bool PrimeiroLogin = true;

    // The configuration columns copied at login, by column name (case-insensitive), already cut
    // and converted as the login copies them.
    QVariant Configuracao(const QString& coluna) const { return m_configuracao.value(coluna.toLower()); }
    void defineConfiguracao(const QString& coluna, const QVariant& valor) { m_configuracao.insert(coluna.toLower(), valor); }
    void limpaConfiguracao() { m_configuracao.clear(); }

    // The user code as an integer (0 when nobody is logged in).
    int codigoUsuario() const { return cdUsuario.toInt(); }

private:
    QHash<QString, QVariant> m_configuracao;
};

TEstadoLogin& EstadoLogin();
