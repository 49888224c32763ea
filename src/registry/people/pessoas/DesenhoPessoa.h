#pragma once
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace zv::cadastros {

// The fields of the person block that TFrmCdPessoa creates and lays out for the role screens.
// `Telefone` creates the phone list with its extension, its kind (with `telefoneComTipo`) and the
// phone registry's button; `Ramal` and `TipoTel` only name those fields' places.
enum class CampoBloco : unsigned char {
    Codigo, Nome, Cadastro, Pessoa, Ativo,
    Endereco, Numero, Complemento, Bairro, Estado, Cidade, Municipio, Cep,
    Telefone, Ramal, TipoTel,
    HomePage, Email, Mail, Observacao,
    Cpf, Identidade, Nascimento, Naturalidade, Cgc, Inscricao, Razao, Contato, TelContato, RamalContato,
};

// What one role's person block differs in; what it does not name keeps the block's default.
struct TDesenhoPessoa {
    // Maximum lengths other than the defaults (name 35, street 40, number 15, complement and
    // district 20, e-mails and home page 60, identity and birthplace 20, state registration 14,
    // legal name 100, contact 35, its phone 15 and extension 4). A field never takes more than its
    // column stores: a length past the column's width counts as the width.
    std::vector<std::pair<CampoBloco, int>> tamanhos{};
    // Minimum widths in characters, each for the fields listed with it (the phone list is 16 wide
    // unless given here).
    std::vector<std::pair<int, std::vector<CampoBloco>>> larguras{};
    // Tooltips (the phone's goes to its registry button); an empty text takes the default off.
    std::vector<std::pair<CampoBloco, QString>> dicas{};
    // The digits of the CPF and CNPJ masks: '9' optional, '0' required.
    QChar digito = QLatin1Char('9');
    QString mascaraCep = QStringLiteral("99.999-999;_");
    QString mascaraNascimento = QStringLiteral("00/00/0000;_");
    // The kind's items read "Físico"/"Jurídico" instead of "Física"/"Jurídica".
    bool especieMasculina = false;
    // A phone may be typed into the phone list (a new person's first one).
    bool telefoneDigitavel = true;
    // The phone's kind is shown beside its extension.
    bool telefoneComTipo = true;
    // A city outside the state's list may be typed.
    bool cidadeDigitavel = true;
    // The phone list takes its place's whole width, its registry's button at the end (otherwise
    // the list keeps its own width and the button follows it).
    bool telefoneLargo = false;
    // The name is trimmed when the user leaves it.
    bool nomeAparado = true;
};

// A place of the data page's grid (see TGradeCampos): the field below its caption at line `linha`,
// column `coluna`, `largura` columns wide. `texto` and `rotulo` replace the caption's default text
// and objectName. The kind's group takes both rows of its line, the active mark only the field's.
struct TLugarBloco {
    CampoBloco campo;
    int linha;
    int coluna;
    int largura = 1;
    const char* texto = nullptr;
    const char* rotulo = nullptr;
};

} // namespace zv::cadastros
