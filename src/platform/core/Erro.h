#pragma once
#include <QString>
#include <stdexcept>

namespace zv {

// The program's own error: carries a Portuguese message for the user.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Message of any exception as shown to the user.
inline QString mensagemDe(const std::exception& e)
{
    if (auto erro = dynamic_cast<const Erro*>(&e))
        return erro->mensagem();
    return QString::fromUtf8(e.what());
}

} // namespace zv
