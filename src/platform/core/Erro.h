#pragma once
#include <QString>
#include <stdexcept>

namespace zv {

// The program's own error: carries a Portuguese message for the user and, apart from it, a
// technical detail for the error log (an engine's text, a statement) that is never shown.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem, const QString& detalhe = {})
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_detalhe(detalhe) {}
    const QString& mensagem() const { return m_mensagem; }
    const QString& detalhe() const { return m_detalhe; }

private:
    QString m_mensagem;
    QString m_detalhe;
};

// Message of any exception as shown to the user.
inline QString mensagemDe(const std::exception& e)
{
    if (auto erro = dynamic_cast<const Erro*>(&e))
        return erro->mensagem();
    return QString::fromUtf8(e.what());
}

// Text of any exception for the error log: the message followed by its technical detail.
inline QString detalheDe(const std::exception& e)
{
    if (auto erro = dynamic_cast<const Erro*>(&e); erro && !erro->detalhe().isEmpty())
        return erro->mensagem() + QStringLiteral("\n") + erro->detalhe();
    return mensagemDe(e);
}

} // namespace zv
