#include "fornecedores/GravacaoFornecedor.h"

namespace zv::cadastros {

TValoresSped TDadosFornecedor::valoresSped() const { return {}; }

namespace fornecedores {

bool exigeRazaoSocial(const TDadosFornecedor&) { return false; }
TRespostaFornecedor verifica(TDadosFornecedor&) { return {}; }
std::optional<QString> perguntaDuplicidade(const TDadosFornecedor&) { return std::nullopt; }
TRespostaFornecedor recusaDuplicidade(const TDadosFornecedor&) { return {}; }
TGuardaSped verificaSped(const TDadosFornecedor&) { return {}; }
void restauraCnpj(TDadosFornecedor&) {}
TRespostaFornecedor verificaFabricante(TDadosFornecedor&) { return {}; }
TRespostaFornecedor inclui(TDadosFornecedor&) { return {}; }
TRespostaFornecedor altera(TDadosFornecedor&) { return {}; }
TRespostaFornecedor exclui(int, const QString&) { return {}; }

} // namespace fornecedores
} // namespace zv::cadastros
