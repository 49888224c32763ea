#pragma once
#include "platform/ui/Mensagens.h"

#include <QStringList>
#include <deque>

namespace zv::teste {

// Records every message and answers questions from a script: Yes when the script is empty, and
// No for a Yes/No/Cancel question (a test that closes a screen while editing leaves it unsaved).
class GravadorMensagens : public zv::Mensagens {
public:
    struct Registro {
        Tipo tipo;
        QString texto;
        QString titulo; // the box's caption, when one was given
        Botao padrao = Botao::Sim; // a question's default button
        bool comCancelar = false;  // a Yes/No/Cancel question
    };

    void mostra(Tipo tipo, const QString& texto, const QString& titulo = {}) override;
    bool pergunta(const QString& texto, const QString& titulo = {}) override;
    bool perguntaPadrao(const QString& texto, Botao padrao, const QString& titulo = {}) override;
    Botao perguntaCancela(const QString& texto, Botao padrao = Botao::Sim, const QString& titulo = {}) override;
    bool erroRepetir(const QString& texto) override;

    // Next answers to questions (and to the Retry box), in order; Cancelar answers a Yes/No
    // question No.
    void responde(std::initializer_list<bool> respostas);
    void responde(std::initializer_list<Botao> respostas);
    QStringList textos() const;
    const std::vector<Registro>& registros() const { return m_registros; }
    QString ultimo() const { return m_registros.empty() ? QString() : m_registros.back().texto; }
    bool contem(const QString& texto) const { return textos().contains(texto); }
    void limpa() { m_registros.clear(); }

private:
    bool proximaResposta();
    std::vector<Registro> m_registros;
    std::deque<Botao> m_respostas;
    Botao m_padrao = Botao::Sim; // the default button of the Yes/No question being recorded
};

} // namespace zv::teste
