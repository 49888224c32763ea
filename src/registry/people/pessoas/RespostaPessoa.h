#pragma once
#include <QString>

// What a person registry's check, write or delete answers (customers, suppliers).
namespace zv::cadastros {

struct TRespostaPessoa {
    enum class Tipo {
        Ok,     // done: `mensagem` is the information to show ("Inclusão Ok!" …), may be empty
        Aviso,  // refused before anything was written: warning ("Atenção", exclamation)
        Erro,   // refused or failed: error box
        Recusa, // refused (a delete with launches, equipment or products; a duplicate on change): OK box
    };
    Tipo tipo = Tipo::Ok;
    QString mensagem;
    QString campo;           // objectName of the field to focus; empty: none
    bool selecionaCampo = false; // the screen selects what `campo` holds (an invalid CPF or CNPJ, to retype)
    bool ok() const { return tipo == Tipo::Ok; }
};

using TipoResposta = TRespostaPessoa::Tipo;

inline TRespostaPessoa resposta(TRespostaPessoa::Tipo tipo, const QString& mensagem, const QString& campo = {},
                                bool seleciona = false)
{
    return {tipo, mensagem, campo, seleciona};
}

} // namespace zv::cadastros
